#!/usr/bin/env python3
"""Checks of the placeholder art tool: the pictures under assets/ are the ones it makes (so a
change to the tool is not forgotten), each is a well-formed SVG whose header gives its size,
piece pictures are cell-sized, and the six piece colours have six different shapes."""
import os
import re
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_placeholder_art as art  # noqa: E402

ASSETS = os.path.join(HERE, "..", "assets")


class PlaceholderArt(unittest.TestCase):
    def test_committed_pictures_match_the_tool(self):
        stale = []
        for rel, text in art.pictures().items():
            path = os.path.join(ASSETS, rel)
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
                stale.append(rel)
        self.assertEqual(stale, [], "run tools/make_placeholder_art.py and commit the result")

    def test_committed_bitmap_fonts_match_the_tool_and_name_their_pages(self):
        fonts = art.bitmap_fonts()
        for rel in art.BITMAP_FONTS:
            with self.subTest(rel):
                self.assertIn(rel, fonts)
                page = re.search(r'page id=0 file="([^"]+)"', fonts[rel]).group(1)
                svg = os.path.join(os.path.dirname(rel), os.path.splitext(page)[0] + ".svg")
                self.assertIn(svg, fonts, "the page picture is made with the font")
                self.assertIn('char id=48 ', fonts[rel], "the digits are there")
        self.assertIn('char id=77 ', fonts["Sugary_glen/map/map_num.fnt"])
        self.assertIn('word="Full"', fonts["Sugary_glen/map/map_num.fnt"], "full lives read Full")
        self.assertIn(">Full</text>", fonts["Sugary_glen/map/map_num_0.svg"])
        stale = [rel for rel, text in fonts.items()
                 if not os.path.exists(os.path.join(ASSETS, rel))
                 or open(os.path.join(ASSETS, rel), encoding="utf-8").read() != text]
        self.assertEqual(stale, [], "run tools/make_placeholder_art.py and commit the result")

    def test_every_picture_is_an_svg_with_its_size_in_the_header(self):
        for rel, text in art.pictures().items():
            with self.subTest(rel):
                root = ET.fromstring(text)
                self.assertTrue(root.tag.endswith("svg"))
                self.assertGreater(float(root.get("width")), 0)
                self.assertGreater(float(root.get("height")), 0)

    def test_board_pieces_fill_a_cell(self):
        names = ["jewel_%d" % i for i in range(6)] + ["jewel_%d_%d" % (i, k) for i in (0, 5, 21) for k in (1, 2, 3)]
        names += ["jewel_colorwipe", "block_mask_ice", "block_cover_1", "monster_3", "jewel_counter_2"]
        pictures = art.pictures()
        for name in names:
            with self.subTest(name):
                root = ET.fromstring(pictures["Sugary_glen/jewels_common/%s.svg" % name])
                self.assertEqual((root.get("width"), root.get("height")), ("87", "87"))

    def test_six_colours_have_six_shapes_and_specials_differ_from_plain_pieces(self):
        self.assertEqual(len({g[3] for g in art.GEMS}), 6)
        self.assertEqual(len({g[1] for g in art.GEMS}), 6)
        pictures = art.pictures()
        for i in range(6):
            looks = {pictures["Sugary_glen/jewels_common/jewel_%d%s.svg" % (i, s)] for s in ("", "_1", "_2", "_3")}
            self.assertEqual(len(looks), 4, "colour %d: plain, row, column and bomb looks must differ" % i)

    def test_tool_writes_into_the_folder_it_is_given(self):
        with tempfile.TemporaryDirectory() as out:
            self.assertEqual(art.main(["--out", out]), 0)
            self.assertTrue(os.path.exists(os.path.join(out, "Sugary_glen/jewels_common/jewel_0.svg")))
            self.assertTrue(os.path.exists(os.path.join(out, "Sugary_glen/plist/chuansong_02.svg")))


if __name__ == "__main__":
    unittest.main()
