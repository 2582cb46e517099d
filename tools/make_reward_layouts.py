#!/usr/bin/env python3
"""Writes the UI layouts of the daily reward dialogs under assets/csb_ui_glen/.

The sign-in calendar, the daily gift, the daily quests and the star rewards (with the star
list's item). Node names are the ones the dialogs look up; positions are in each parent's
space with the origin at its lower left, on the 512 by 911 screen.
"""
import argparse
import json
import os
import sys

UI = "Sugary_glen/ui/"
REW = "Sugary_glen/ui/rewards/"
FONT = "Sugary_glen/map/map_num.fnt"
PLUM = [122, 58, 138]
WHITE = [255, 255, 255]


def node(kind, name, pos, **fields):
    n = {"kind": kind, "name": name, "position": list(pos)}
    n.update(fields)
    return n


def image(name, pos, picture, **fields):
    return node("ImageView", name, pos, picture=picture, **fields)


def text(name, pos, caption, size=26, color=PLUM, **fields):
    return node("Text", name, pos, text=caption, fontSize=size, color=color, **fields)


def bmfont(name, pos, caption, color=PLUM, **fields):
    return node("TextBMFont", name, pos, font=FONT, text=caption, color=color, **fields)


def button(name, pos, picture, title="", disabled=None, font_size=26, **fields):
    b = node("Button", name, pos, normal=picture, pressed=picture, **fields)
    if disabled:
        b["disabled"] = disabled
    if title:
        b.update(title=title, titleFontSize=font_size, titleColor=WHITE)
    return b


def close_button(pos):
    return button("Button_close", pos, UI + "button_close.png")


def loading(name, pos, width=300):
    return node("LoadingBar", name, pos, picture=REW + "bar_fill.png", size=[width - 8, 22], percent=0,
                direction="left")


def dialog(panel_name, bg, timeline=True):
    root = {"kind": "Node", "name": "Layer", "children": [
        node("Layout", panel_name, (0, 0), size=[512, 911], anchor=[0, 0], backgroundColor=[20, 8, 30],
             backgroundOpacity=160, touchEnabled=True, children=[bg])]}
    out = {"root": root}
    if timeline:
        out["timeline"] = {"duration": 15, "tracks": [{"node": f"{panel_name}/Image_bg", "property": "scale", "keys": [
            {"frame": 0, "value": 0.3, "ease": "backOut"}, {"frame": 15, "value": 1.0}]}]}
    return out


# [SECTION] Sign-in: seven day tiles, four on the first row and three below, each with its
# stamp on top of it; collect or come back tomorrow below.
SIGN_CAPTIONS = ["300", "x3", "500", "x1", "700", "x1", "1200"]
SIGN_ICONS = ["coin", "booster_1", "coin", "booster_2", "coin", "booster_3", "coin_big"]


def sign_layer():
    w, h = 480, 600
    kids = [text("Text_title", (w / 2, h - 50), "Daily sign-in", 36),
            text("Text_hint", (w / 2, h - 92), "A gift for every day you come back", 20, [150, 90, 150])]
    spots = [(66 + 116 * i, 370) for i in range(4)] + [(124 + 116 * i, 220) for i in range(3)]
    for k, (x, y) in enumerate(spots, start=1):
        tile = button(f"Button_day{k}", (x, y), REW + "sign_day.png", disabled=REW + "sign_day_off.png",
                      size=[104, 136] if k == 7 else [100, 130])
        tile["children"] = [
            text("Text_day", (50, 112), f"Day {k}", 20, WHITE),
            image("Image_reward", (50, 64), REW + SIGN_ICONS[k - 1] + ".png", size=[56, 56]),
            text("Text_reward", (50, 20), SIGN_CAPTIONS[k - 1], 22, WHITE),
        ]
        kids.append(tile)
        kids.append(image(f"Image_yes{k}", (x + 22, y - 28), REW + "stamp.png", visible=False, zOrder=5))
    kids += [button("Button_get", (w / 2, 80), UI + "button_green.png", "Collect", size=[240, 84]),
             button("Button_tom", (w / 2, 80), UI + "button_grey.png", "Come back tomorrow", size=[300, 84],
                    visible=False),
             close_button((w - 30, h - 30))]
    return dialog("Panel_sign", image("Image_bg", (256, 455), UI + "panel.png", size=[w, h], children=kids))


# [SECTION] Daily gift: the gift box, its two slots and the video button.
def spree_layer():
    w, h = 460, 560
    kids = [text("Text_title", (w / 2, h - 50), "Daily gift", 36),
            image("Image_lb", (w / 2, 390), REW + "gift_box.png"),
            image("Image_get", (w / 2, 390), REW + "gift_open.png", visible=False),
            text("Text_hint", (w / 2, 300), "Watch a video to take today's gift", 20, [150, 90, 150])]
    for k, x in ((1, 140), (2, 320)):
        kids.append(image(f"Image_icon{k}", (x, 215), REW + "coin_big.png", size=[90, 90]))
        kids.append(bmfont(f"Bfl_cnt{k}", (x, 150), "X0"))
    kids.append(image("Image_min", (360, 250), REW + "minutes_badge.png", visible=False, zOrder=3,
                      children=[bmfont("Bfl_time", (28, 22), "0", WHITE)]))
    kids += [button("Button_ad", (w / 2, 70), REW + "button_video.png", "Watch video", size=[260, 84],
                    disabled=UI + "button_grey.png"),
             close_button((w - 30, h - 30))]
    return dialog("Panel_spree", image("Image_bg", (256, 455), UI + "panel.png", size=[w, h], children=kids))


# [SECTION] Daily quests: three slot panels, each with its cover, its finished mark and the
# quest in progress (target, bar, reward, collect button).
def quest_slot(k, y):
    w, h = 440, 170
    playing = node("Node", "Node_playing", (0, 0), children=[
        image("Image_target_icon", (60, 100), "jewel_0.png", pictureType="frame", size=[70, 70]),
        bmfont("Bfl_target_cnt", (60, 40), "0"),
        text("Text_clear", (200, 140), "Clear these sweets", 20),
        image("Image_bar_back", (200, 95), REW + "bar_back.png", size=[200, 30]),
        loading("LoadingBar_1", (200, 95), 200),
        bmfont("Bfl_title", (200, 95), "0/0", WHITE, zOrder=2),
        button("Button_get", (200, 40), UI + "button_green.png", "Collect", size=[150, 56],
               disabled=UI + "button_grey.png", enabled=False),
    ])
    kids = [
        image("Image_rew_icon", (370, 105), "spin/result/spin_32.png", size=[70, 70]),
        image("Image_coin", (370, 105), REW + "coin_big.png", size=[70, 70], visible=False,
              children=[bmfont("Bfl_rew_cnt", (35, -12), "X0")]),
        image("Image_bt", (370, 40), REW + "count_plate.png", visible=False,
              children=[bmfont("Bfl_rew_cnt", (45, 20), "X0", WHITE)]),
        playing,
        node("Node", "Node_over", (0, 0), visible=False, zOrder=4, children=[
            image("Image_done_veil", (w / 2, h / 2), REW + "slot_done.png", size=[w, h]),
            image("Image_check", (w / 2, h / 2 + 10), UI + "check.png", size=[80, 80]),
            text("Text_done", (w / 2, 30), "Reward collected", 22, [58, 140, 60])]),
        image("Image_cove", (w / 2, h / 2), REW + "slot_cover.png", size=[w, h], zOrder=6,
              children=[text("Text_locked", (w / 2, 40), f"Quest {k} opens when quest {k - 1} is done"
                             if k > 1 else "Your first quest", 20, WHITE)]),
    ]
    return image(f"Image_item{k}", (240, y), REW + "slot_panel.png", size=[w, h], children=kids)


def today_layer():
    w, h = 480, 700
    kids = [text("Text_title", (w / 2, h - 50), "Daily quests", 36),
            text("Text_none", (w / 2, h / 2), "No quest today.\nCome back tomorrow!", 26, visible=False, zOrder=8)]
    kids += [quest_slot(k, y) for k, y in ((1, 510), (2, 325), (3, 140))]
    kids.append(close_button((w - 30, h - 30)))
    # The panel's top stays below the map's top bar, which is drawn over every dialog.
    return dialog("Panel_today", image("Image_bg", (256, 430), UI + "panel.png", size=[w, h], children=kids))


# [SECTION] Star rewards: the current stage with its reward and bar, the list of stages.
def star_layer():
    w, h = 480, 720
    item = image("Image_item", (w / 2, 485), REW + "slot_panel.png", size=[420, 180], children=[
        text("Text_stage", (210, 155), "Collect stars to earn", 22),
        image("Image_icon", (80, 90), REW + "coin_big.png", size=[80, 80]),
        bmfont("Bfl_cnt", (80, 30), "X0"),
        image("Image_bar_back", (270, 95), REW + "bar_back.png", size=[220, 30]),
        loading("LoadingBar_1", (270, 95), 220),
        bmfont("Bfl_loading_title", (270, 95), "0/0", WHITE, zOrder=2),
        button("Button_get", (270, 40), UI + "button_green.png", "Collect", size=[150, 56],
               disabled=UI + "button_grey.png", enabled=False),
        text("Text_finished", (270, 40), "All collected!", 22, [58, 140, 60], visible=False)])
    kids = [text("Text_title", (w / 2, h - 50), "Star rewards", 36),
            button("Button_mianlevel", (150, h - 110), UI + "button_blue.png", "Levels", size=[150, 56]),
            button("Button_chall", (330, h - 110), UI + "button_orange.png", "Stages", size=[150, 56]),
            item,
            image("Image_min", (140, 440), REW + "minutes_badge.png", visible=False, zOrder=3,
                  children=[bmfont("Bfl_time", (28, 22), "0", WHITE)]),
            node("ListView", "ListView_1", (30, 30), size=[420, 340], itemsMargin=8, scrollBar=False),
            close_button((w - 30, h - 30))]
    return dialog("Panel_star", image("Image_bg", (256, 430), UI + "panel.png", size=[w, h], children=kids))


def star_item():
    return {"root": {"kind": "Node", "name": "Layer", "children": [
        image("Image_bg", (0, 0), REW + "list_row.png", size=[420, 84], anchor=[0, 0], children=[
            image("Image_icon", (44, 42), "jewel_0.png", pictureType="frame", size=[60, 60]),
            bmfont("Bfl_level", (140, 42), "1 - 10"),
            image("Image_bar_back", (310, 42), REW + "bar_back.png", size=[180, 30]),
            loading("LoadingBar_1", (310, 42), 180),
            bmfont("Bfl_title", (310, 42), "0/0", WHITE, zOrder=2)])]}}


LAYOUTS = {
    "signLayer.csb.json": sign_layer,
    "spreeLayer.csb.json": spree_layer,
    "todayLayer.csb.json": today_layer,
    "starLayer.csb.json": star_layer,
    "Node_star_item.csb.json": star_item,
}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "csb_ui_glen"))
    args = parser.parse_args(argv)
    for name, build in LAYOUTS.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8") as f:
            json.dump(build(), f, indent=1)
            f.write("\n")
    print(f"wrote {len(LAYOUTS)} layouts under {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
