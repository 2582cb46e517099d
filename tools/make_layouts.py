#!/usr/bin/env python3
"""Writes the UI layouts of the shell screens under assets/csb_ui_glen/.

Each layout is one JSON file (the layout name with ".json" added; the format is in
assets/csb_ui_glen/README.md) holding every node name the game looks up. Pictures are the
placeholders of tools/make_placeholder_art.py under Sugary_glen/ui/. Run it from anywhere:

    python3 tools/make_layouts.py [--out ASSETS_DIR]
"""
import argparse
import json
import math
import os
import sys

UI = "Sugary_glen/ui/"
NUM_FONT = "font/score_white.fnt"
TITLE_FONT = "font/title_white.fnt"


def node(kind, name, pos=None, **fields):
    n = {"kind": kind, "name": name}
    if pos is not None:
        n["position"] = list(pos)
    n.update(fields)
    return n


def image(name, picture, pos, size=None, **fields):
    n = node("ImageView", name, pos, picture=UI + picture + ".png", **fields)
    if size:
        n["size"] = list(size)
    return n


def button(name, picture, pos, size, title=None, font_size=30, **fields):
    n = node("Button", name, pos, normal=UI + picture + ".png", size=list(size), **fields)
    if title:
        n.update(title=title, titleFontSize=font_size, titleColor=[255, 255, 255])
    return n


def label(name, pos, text, size=26, **fields):
    return node("Text", name, pos, text=text, fontSize=size, **fields)


def bm(name, pos, text, font=NUM_FONT, **fields):
    return node("TextBMFont", name, pos, font=font, text=text, **fields)


def dim_panel(name, children, opacity=160):
    return node("Layout", name, [0, 0], size=[512, 911], anchor=[0, 0], backgroundColor=[20, 8, 30],
                backgroundOpacity=opacity, touchEnabled=True, children=children)


def star(n, pos, size=80):
    # The earned look: the filled star and its shine, both hidden until shown.
    return image(f"Image_star{n}", "star_empty", pos, (size, size), children=[
        image("Image_line", "star_line", (size // 2, size // 2), (size, size), visible=False),
        image("Image_star_1", "star_filled", (size // 2, size // 2), (size, size), visible=False),
    ])


def opening(panel, opacity=160):
    return {"duration": 18, "tracks": [
        {"node": f"{panel}/Image_bg", "property": "scale",
         "keys": [{"frame": 0, "value": 0.3, "ease": "backOut"}, {"frame": 18, "value": 1.0}]},
        {"node": panel, "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 8, "value": 255}]},
    ]}


def target_layer():
    W, H = 460, 560
    boosters = []
    for n, x in ((1, 110), (2, 230), (3, 350)):
        y = 165
        boosters += [
            image(f"Image_lock{n}", "slot_lock", (x, y), (88, 88)),
            image(f"Image_k{n}", "slot", (x, y), (88, 88), visible=False),
            button(f"Button_tool{n}", f"booster_{n}", (x, y), (88, 88), visible=False),
            image(f"Image_right{n}", "check", (x + 32, y - 32), (40, 40), visible=False, zOrder=2),
            image(f"Image_add{n}", "add", (x + 32, y - 32), (40, 40), visible=False, zOrder=2, children=[
                image("Image_cnt_bg", "count_bg", (20, 44), (36, 28), children=[
                    bm("Bfl_cnt", (18, 14), "0", scale=0.5),
                ]),
            ]),
        ]
    bg = image("Image_bg", "panel", (256, 470), (W, H), children=[
        label("Text_title", (205, 516), "Level", 34, color=[160, 48, 106]),
        bm("Bfl_level", (285, 516), "1", font=TITLE_FONT, color=[160, 48, 106]),
        button("Button_close", "button_close", (424, 528), (64, 64)),
        # The stars stand just under the title band, the middle one a little higher.
        star(1, (150, 398), 64), star(2, (230, 406), 64), star(3, (310, 398), 64),
        label("Text_targets", (230, 350), "Collect", 22, color=[120, 60, 100]),
        image("Image_targets", "target_strip", (230, 290), (400, 88)),
        label("Text_boosters", (230, 228), "Boosters", 22, color=[120, 60, 100]),
        *boosters,
        button("Button_play", "button_green", (230, 64), (240, 76), title="Play", font_size=36),
    ])
    return {"root": node("Node", "Layer", children=[dim_panel("Panel_target", [bg])]),
            "timeline": opening("Panel_target")}


def win_layer():
    W, H = 460, 600
    bg = image("Image_bg", "panel_win", (256, 455), (W, H), children=[
        label("Text_title", (190, 556), "Level", 34, color=[160, 48, 106]),
        bm("Bfl_level", (290, 556), "1", font=TITLE_FONT, color=[160, 48, 106]),
        label("Text_done", (230, 512), "Complete!", 28, color=[58, 140, 60]),
        star(1, (150, 430)), star(2, (230, 452)), star(3, (310, 430)),
        label("Text_score", (130, 352), "Score", 24, color=[120, 60, 100]),
        bm("Bfl_score", (300, 352), "0", color=[160, 48, 106], scale=0.8),
        label("Text_high", (130, 310), "Best", 24, color=[120, 60, 100]),
        bm("Bfl_high", (300, 310), "0", color=[160, 48, 106], scale=0.8),
        image("Image_crown", "crown", (400, 332), (60, 45), visible=False),
        image("Image_targets", "target_strip", (230, 168), (400, 96)),
        image("Image_42", "coin_panel", (230, 238), (220, 64), children=[
            bm("Bfl_cnt", (124, 32), "0"),
        ]),
        button("Button_close", "button_orange", (90, 62), (130, 70), title="Map", font_size=26),
        button("Button_retry", "button_blue", (230, 62), (130, 70), title="Replay", font_size=26),
        button("Button_next", "button_green", (370, 62), (130, 70), title="Next", font_size=26,
               disabled=UI + "button_grey.png"),
    ])
    ray = image("Image_41", "ray", (256, 560), (600, 600))
    return {"root": node("Node", "Layer", children=[dim_panel("Panel_win", [ray, bg])]),
            "timeline": opening("Panel_win")}


def home_layer():
    bg = image("Image_bg", "panel_home", (256, 430), (440, 520), children=[
        label("Text_title", (220, 460), "Sugary Glen", 44, color=[192, 86, 143]),
        button("Button_play", "button_green", (220, 330), (240, 84), title="Play", font_size=38),
        button("Button_music1", "switch_music_on", (110, 190), (80, 80)),
        button("Button_music2", "switch_music_off", (110, 190), (80, 80), visible=False),
        button("Button_sound1", "switch_sound_on", (220, 190), (80, 80)),
        button("Button_sound2", "switch_sound_off", (220, 190), (80, 80), visible=False),
        button("Button_talk", "button_blue", (330, 190), (110, 70), title="Rate", font_size=24),
        button("Button_more", "button_orange", (220, 70), (200, 64), title="More games", font_size=22),
    ])
    panel = node("Layout", "Panel_home", [0, 0], size=[512, 911], anchor=[0, 0],
                 backgroundImage=UI + "home_bg.png", touchEnabled=True, children=[bg])
    return {"root": node("Node", "Layer", children=[panel]),
            "timeline": {"duration": 120, "tracks": [
                {"node": "Panel_home/Image_bg/Text_title", "property": "scale",
                 "keys": [{"frame": 0, "value": 1.0, "ease": "sineInOut"}, {"frame": 60, "value": 1.08, "ease": "sineInOut"},
                          {"frame": 120, "value": 1.0}]}]}}


def loading_layer():
    bg = image("Image_bg", "panel", (256, 455), (360, 320), children=[
        image("Image_1", "loading_1", (180, 180), (240, 160), visible=False),
        image("Image_2", "loading_2", (180, 180), (240, 160), visible=False),
        image("Image_3", "loading_3", (180, 180), (240, 160), visible=False),
        label("Text_loading", (180, 60), "Loading...", 28, color=[160, 48, 106]),
    ])
    return {"root": node("Node", "Layer", children=[dim_panel("Panel_loading", [bg], 200)])}


# [SECTION] Shop and reward dialogs: the coin shop, buy lives, buy booster, the backpack, the
# watch-a-video panel, the lucky wheels, the pause dialog and the placeholder of a dialog
# still to come. Node names are the ones the dialogs look up.

PINK = [160, 48, 106]
PLUM = [120, 60, 100]
WHITE = [255, 255, 255]


def shop_layer():
    W, H = 480, 800
    packs = []
    # Each pack shows its coins and, on its buy band, its price as the store lists it.
    coins = [1600, 8000, 19000, 37000, 98000, 201000]
    prices = ["$0.99", "$4.99", "$9.99", "$19.99", "$49.99", "$99.99"]
    for k in range(1, 7):
        col, row = (k - 1) % 2, (k - 1) // 2
        x, y = 130 + col * 220, 520 - row * 170
        packs.append(button(f"Button_{k}", f"pack_{k}", (x, y), (200, 150), children=[
            label("Text_coins", (100, 128), f"{coins[k - 1]:,}", 24, color=[150, 90, 0]),
            label("Text_price", (100, 30), prices[k - 1], 24, color=WHITE),
        ]))
    corner = image("Image_corner", "corner_bg", (240, 660), (440, 150))
    bg = image("Image_bg", "panel_shop", (256, 412), (W, H), children=[
        label("Text_title", (240, 760), "Coin shop", 36, color=PINK),
        button("Button_close", "button_close", (440, 760), (64, 64)),
        corner,
        label("Text_spin", (130, 700), "Free spin", 26, color=PLUM),
        image("Image_title_ok", "ready_badge", (130, 650), (200, 56), children=[
            label("Text_ok", (100, 28), "Spin ready!", 24, color=WHITE)]),
        image("Image_left", "clock_badge", (60, 640), (60, 60), visible=False, children=[
            label("Text_left", (240, 2), "spins left", 18, color=PLUM)]),
        image("Image_tom", "tom_badge", (130, 650), (200, 56), visible=False, children=[
            label("Text_tom", (100, 28), "Come back tomorrow", 18, color=WHITE)]),
        bm("Bfl_time", (150, 640), "01:30", color=PINK, visible=False),
        bm("Bfl_count", (300, 640), "8", color=PINK, visible=False),
        button("Button_ad", "video_badge", (390, 660), (90, 90), enabled=False),
        *packs,
    ])
    return {"root": node("Node", "Layer", children=[dim_panel("Panel_shop", [bg])]),
            "timeline": opening("Panel_shop")}


def spirit_layer():
    bg = image("Image_bg", "panel_small", (256, 455), (440, 560), children=[
        label("Text_title", (220, 520), "Lives", 36, color=PINK),
        button("Button_close", "button_close", (400, 520), (64, 64)),
        image("Image_heart", "heart_big", (220, 410), (150, 138)),
        bm("Bfl_source", (220, 414), "0", font=TITLE_FONT, color=WHITE, zOrder=1),
        label("Text_refill", (220, 130), "Refill all 5 lives", 24, color=PLUM),
        button("Button_fill", "button_green", (220, 66), (260, 84), title="1500 coins", font_size=30),
    ])
    return {"root": node("Node", "Layer", children=[dim_panel("Panel_life", [bg])]),
            "timeline": opening("Panel_life")}


def props_layer():
    items = [image(f"Image_item{i}", f"tool_{i}", (220, 330), (130, 130), visible=False) for i in range(5)]
    bg = image("Image_bg", "panel_small", (256, 455), (440, 560), children=[
        label("Text_title", (220, 520), "Buy booster", 34, color=PINK),
        button("Button_close", "button_close", (400, 520), (64, 64)),
        image("Image_coins", "coin_panel", (150, 452), (220, 64)),
        bm("Bfl_coin_cnt", (164, 452), "0", zOrder=1),
        button("Button_shop", "add", (290, 452), (52, 52)),
        *items,
        bm("Bfl_price", (330, 260), "*100", color=PINK),
        button("Button_sub", "round_minus", (110, 190), (70, 70)),
        bm("Bfl_count", (220, 190), "1", font=TITLE_FONT, color=PINK),
        button("Button_add", "round_plus", (330, 190), (70, 70)),
        button("Button_buy", "button_green", (220, 70), (240, 84), title="Buy", font_size=36),
    ])
    return {"root": node("Node", "Layer", children=[dim_panel("Panel_booster", [bg])]),
            "timeline": opening("Panel_booster")}


def bag_layer():
    # Each heading stands over its own row: the three pre-level boosters, then the five in-game ones.
    rows = [("Text_pre", "Before a level", 385, 325, 80, ["booster_1", "booster_2", "booster_3"], 100),
            ("Text_in", "In a level", 215, 155, 72, ["tool_0", "tool_1", "tool_2", "tool_3", "tool_4"], 84)]
    kids, k = [], 1
    for heading, caption, heading_y, y, size, pictures, step in rows:
        kids.append(label(heading, (230, heading_y), caption, 22, color=PLUM))
        for i, picture in enumerate(pictures):
            x = 230 + (i - (len(pictures) - 1) / 2) * step
            kids.append(image(f"Image_tool{k}", picture, (x, y), (size, size)))
            kids.append(bm(f"Bfl_{k}", (x, y - size / 2 - 20), "0", color=PINK, scale=0.7))
            k += 1
    bg = image("Image_bg", "panel_bag", (256, 455), (460, 520), children=[
        label("Text_title", (230, 470), "Backpack", 36, color=PINK),
        button("Button_close", "button_close", (420, 475), (64, 64)),
        *kids,
    ])
    return {"root": node("Node", "Layer", children=[dim_panel("Panel_bp", [bg])]),
            "timeline": opening("Panel_bp")}


def watch_ad_layer():
    titles = [("Image_title_life", "Watch a video for a life"), ("Image_title_booster", "Watch a video: booster spin"),
              ("Image_title_coin", "Watch a video: coin spin"), ("Image_title_relive", "Watch a video to play on"),
              ("Image_title_coin_200", "Watch a video for 200 coins")]
    counts = ["Bfl_life_cnt", "Bfl_bt_cnt", "Bfl_coin_cnt", "Bfl_relive_cnt", "Bfl_coin_200_cnt"]
    # The panel takes the touches on itself only: the dialog beneath stays usable around it
    # (its buttons in sight work), and nothing hidden under the panel can be pressed.
    bg = image("Image_bg", "panel_ad", (-256, 455), (420, 300), touchEnabled=True, children=[
        # The title sits in the light band along the panel's top, left of the close button.
        button("Button_close", "button_close", (398, 278), (56, 56)),
        *[node("Layout", name, (190, 255), size=[320, 40], anchor=[0.5, 0.5], visible=False, children=[
            label("Text", (160, 20), text, 20, color=[15, 58, 133])]) for name, text in titles],
        button("Button_ad", "video_badge", (210, 130), (100, 100)),
        label("Text_left", (160, 40), "Left today:", 20, color=[15, 58, 133]),
        *[bm(name, (260, 40), "5", color=[15, 58, 133], visible=False) for name in counts],
    ])
    panel = node("Layout", "Panel_ad", [0, 0], size=[512, 911], anchor=[0, 0], touchEnabled=False, children=[bg])
    return {"root": node("Node", "Layer", children=[panel])}


def spin_layer():
    coin_labels, booster_items = [], []
    for k in range(8):
        a = math.radians(45 * k)  # anticlockwise from the top, y up
        x, y = 175 - 118 * math.sin(a), 175 + 118 * math.cos(a)
        coin_labels.append(label(f"Text_{k}", (round(x), round(y)), str((k + 1) * 100), 26, color=[120, 40, 0],
                                 rotation=-45 * k))
        picture = ["booster_1", "booster_2", "booster_3", "tool_1", "tool_2", "tool_3", "tool_4", "coin_big"][k]
        booster_items.append(image(f"Image_{k}", picture, (round(x), round(y)), (60, 60), rotation=-45 * k))
    booster_items[7]["children"] = [label("Text_2000", (30, 30), "2000", 22, color=[120, 40, 0])]
    wheel_at = (256, 470)
    spin = node("Layout", "Panel_spin", [0, 0], size=[512, 911], anchor=[0, 0], backgroundColor=[40, 10, 50],
                backgroundOpacity=190, touchEnabled=True, children=[
        image("Image_bg", "title_ribbon", (256, 790), (320, 74), children=[
            label("Text_title", (160, 37), "Lucky spin", 34, color=WHITE)]),
        button("Button_close", "button_close", (470, 760), (64, 64)),
        image("Image_pan", "wheel_pan", wheel_at, (400, 400)),
        image("Image_coin", "wheel_coin", wheel_at, (350, 350), visible=False, children=coin_labels),
        image("Image_booster", "wheel_booster", wheel_at, (350, 350), visible=False, children=booster_items),
        image("Image_circle_light", "wheel_circle_light", wheel_at, (400, 400)),
        image("Image_light", "wheel_light", wheel_at, (400, 400), visible=False),
        image("Image_pointer", "wheel_pointer", (256, 680), (50, 66)),
        button("Button_ad", "button_green", (256, 170), (260, 84), title="Spin", font_size=34, enabled=False,
               disabled=UI + "button_grey.png"),
        button("Button_tom", "button_grey", (256, 170), (260, 84), title="Tomorrow", font_size=30, enabled=False,
               visible=False),
        image("Image_time", "tom_badge", (256, 250), (200, 56), visible=False, children=[
            bm("Bfl_time", (100, 28), "01:30", color=WHITE)]),
        label("Text_left", (220, 100), "Spins left today:", 22, color=WHITE),
        bm("Bfl_left", (340, 100), "8", color=WHITE),
    ])
    # The result's parts lie straight in "Panel_result", over its background picture.
    items = [image("Image_item1", "coin_big", (256, 510), (120, 120), zOrder=1)]
    titles = [image("Image_title1", "title_ribbon", (256, 400), (280, 64), zOrder=1, children=[
        bm("Bfl_coin", (140, 32), "100", color=WHITE, visible=False)])]
    names = ["Start: one more flash", "Start: a line blaster", "Start: five more moves", "Hammer", "Bomb",
             "Row clearer", "Cream"]
    pics = ["booster_1", "booster_2", "booster_3", "tool_1", "tool_2", "tool_3", "tool_4"]
    for n in range(2, 9):
        items.append(image(f"Image_item{n}", pics[n - 2], (256, 510), (120, 120), visible=False, zOrder=1))
        titles.append(image(f"Image_title{n}", "title_ribbon", (256, 400), (280, 64), visible=False, zOrder=1,
                            children=[label("Text", (140, 32), names[n - 2], 20, color=WHITE)]))
    result = node("Layout", "Panel_result", [0, 0], size=[512, 911], anchor=[0, 0], backgroundColor=[40, 10, 50],
                  backgroundOpacity=120, touchEnabled=True, visible=False, zOrder=2, children=[
        image("Image_light", "ray", (256, 520), (560, 560)),
        image("Image_bg", "result_bg", (256, 480), (420, 420), children=[
            label("Text_won", (210, 370), "You won", 32, color=PINK)]),
        *items, *titles,
        button("Button_get", "button_green", (256, 320), (220, 76), title="Collect", font_size=30, zOrder=1),
    ])
    return {"root": node("Node", "Layer", children=[spin, result])}


def pause_layer():
    bg = image("Image_bg", "pause_bg", (256, 455), (420, 520), children=[
        label("Text_title", (210, 470), "Paused", 38, color=[15, 58, 133]),
        button("Button_close", "button_close", (380, 475), (64, 64)),
        button("Button_music1", "switch_music_on", (150, 360), (80, 80)),
        button("Button_music2", "switch_music_off", (150, 360), (80, 80), visible=False),
        button("Button_sound1", "switch_sound_on", (270, 360), (80, 80)),
        button("Button_sound2", "switch_sound_off", (270, 360), (80, 80), visible=False),
        button("Button_ad", "button_blue_wide", (210, 250), (320, 74), title="+ moves for a video", font_size=20,
               visible=False, enabled=False),
        button("Button_retry", "button_orange", (115, 110), (160, 74), title="Restart", font_size=26),
        button("Button_home", "button_green", (305, 110), (160, 74), title="Map", font_size=26),
    ])
    return {"root": node("Node", "Layer", children=[dim_panel("Panel_pause", [bg])]),
            "timeline": opening("Panel_pause")}


LAYOUTS = {
    "targetLayer.csb": target_layer,
    "winLayer.csb": win_layer,
    "HomeLayer.csb": home_layer,
    "loadingLayer.csb": loading_layer,
    "shopLayer.csb": shop_layer,
    "spiritLayer.csb": spirit_layer,
    "propsLayer.csb": props_layer,
    "bagLayer.csb": bag_layer,
    "watchAdLayer.csb": watch_ad_layer,
    "spinLayer.csb": spin_layer,
    "pauseLayer.csb": pause_layer,
}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="assets folder to write into")
    args = parser.parse_args(argv)
    folder = os.path.join(args.out, "csb_ui_glen")
    os.makedirs(folder, exist_ok=True)
    for name, build in LAYOUTS.items():
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(build(), f, indent=1)
            f.write("\n")
    print(f"wrote {len(LAYOUTS)} layouts under {os.path.normpath(folder)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
