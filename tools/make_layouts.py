#!/usr/bin/env python3
"""Writes the UI layouts of the shell screens under assets/csb_ui_glen/.

Each layout is one JSON file (the layout name with ".json" added; the format is in
assets/csb_ui_glen/README.md) holding every node name the game looks up. Pictures are the
placeholders of tools/make_placeholder_art.py under Sugary_glen/ui/. Run it from anywhere:

    python3 tools/make_layouts.py [--out ASSETS_DIR]
"""
import argparse
import json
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


def star(n, pos):
    # The earned look: the filled star and its shine, both hidden until shown.
    return image(f"Image_star{n}", "star_empty", pos, (80, 80), children=[
        image("Image_line", "star_line", (40, 40), (80, 80), visible=False),
        image("Image_star_1", "star_filled", (40, 40), (80, 80), visible=False),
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
        y = 200
        boosters += [
            image(f"Image_lock{n}", "slot_lock", (x, y), (96, 96)),
            image(f"Image_k{n}", "slot", (x, y), (96, 96), visible=False),
            button(f"Button_tool{n}", f"booster_{n}", (x, y), (96, 96), visible=False),
            image(f"Image_right{n}", "check", (x + 34, y - 34), (40, 40), visible=False, zOrder=2),
            image(f"Image_add{n}", "add", (x + 34, y - 34), (40, 40), visible=False, zOrder=2, children=[
                image("Image_cnt_bg", "count_bg", (20, 44), (36, 28), children=[
                    bm("Bfl_cnt", (18, 14), "0", scale=0.6),
                ]),
            ]),
        ]
    bg = image("Image_bg", "panel", (256, 470), (W, H), children=[
        label("Text_title", (205, 516), "Level", 34, color=[160, 48, 106]),
        bm("Bfl_level", (285, 516), "1", font=TITLE_FONT, color=[160, 48, 106]),
        button("Button_close", "button_close", (424, 528), (64, 64)),
        star(1, (150, 438)), star(2, (230, 458)), star(3, (310, 438)),
        label("Text_targets", (230, 404), "Collect", 22, color=[120, 60, 100]),
        image("Image_targets", "target_strip", (230, 347), (400, 96)),
        label("Text_boosters", (230, 272), "Boosters", 22, color=[120, 60, 100]),
        *boosters,
        button("Button_play", "button_green", (230, 72), (240, 84), title="Play", font_size=36),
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
        bm("Bfl_score", (300, 352), "0", color=[160, 48, 106]),
        label("Text_high", (130, 310), "Best", 24, color=[120, 60, 100]),
        bm("Bfl_high", (300, 310), "0", color=[160, 48, 106]),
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


LAYOUTS = {
    "targetLayer.csb": target_layer,
    "winLayer.csb": win_layer,
    "HomeLayer.csb": home_layer,
    "loadingLayer.csb": loading_layer,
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
