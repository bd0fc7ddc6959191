"""One program's page as a person uses it, in headless Chromium.

The single-file page, opened from a file: its title, the panel's captions and
values at the start, the +/- buttons with the values and chances they set,
Run, Pause, Resume and Restart, the statistics moving as the run goes, a
right-button drag panning the view, a screenshot whose beads have the colours
the world gives them, and the page scaled to the browser's window.
"""

import argparse
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.mouse_button import MouseButton  # noqa: E402

MODEL = None
DIST = None

BLACK, WHITE, RED = (0, 0, 0), (255, 255, 255), (255, 0, 0)
BLUE, CYAN, GREEN = (0, 0, 255), (0, 255, 255), (0, 255, 0)
MAGENTA, YELLOW = (255, 0, 255), (255, 255, 0)

# The start-up panel of each program: label or button ID and its text.
START = {
    "chain_growth": {
        "title": "TAVIR Chain Growth",
        "texts": [
            ("NumBeadsTxt_static", "Number of beads:"),
            ("N_Beads_Txt", "300"),
            ("NumInitsTxt_static", "Number of initiators:"),
            ("N_Initiators_Txt", "5"),
            ("P_B_static", "Initiation energy:"),
            ("P_B_Txt", "50"),
            ("P_UB_static", "Termination frequency:"),
            ("P_UB_Txt", "0"),
            ("PhysFreqTxt_static", "Physics steps per frame:"),
            ("PhysFreq_Txt", "250"),
            ("LongestChain", "Longest: 0"),
            ("ShortestChain", "Shortest: 0"),
            ("Conversion", "Conversion: 0"),
            ("AvgChain", "M_n: 0"),
            ("btnGO", "Run"),
            ("AngleToggle", "Toggle Angles"),
            ("B-10", "-10"),
            ("B-1", "-1"),
            ("B+1", "+1"),
            ("B+10", "+10"),
            ("P-1", "-10"),
            ("P+1", "+10"),
        ],
        "toggle": "AngleToggle",
    },
    "step_growth": {
        "title": "TAVIR Step Growth",
        "texts": [
            ("NumBeadsTxt_static", "Number of beads:"),
            ("N_Beads_Txt", "300"),
            ("P_UB_static", "Unbonding Probability:"),
            ("P_UB_Txt", "0"),
            ("PhysFreqTxt_static", "Physics steps per frame:"),
            ("PhysFreq_Txt", "250"),
            ("Conversion", "Conversion: 0"),
            ("AvgChain", "M_n: 0"),
            ("btnGO", "Run"),
            ("ColorToggle", "Toggle Colors"),
            ("PUB-10", "-10"),
            ("PUB+10", "+10"),
        ],
        "toggle": "ColorToggle",
    },
}

# Clicks from the start values: (button, clicks, value label, its text, the
# chance it sets: "bond" or "unbond", and the chance), from the programs'
# examples: e^(-E / 10.86), the termination frequency per ten thousand, and
# the unbonding table.
PRESSES = {
    "chain_growth": [
        ("B-10", 1, "N_Beads_Txt", "290", None, None),
        ("B+10", 2, "N_Beads_Txt", "300", None, None),
        ("I+1", 1, "N_Initiators_Txt", "6", None, None),
        ("PB-10", 5, "P_B_Txt", "0", "probBond", 1.0),
        ("PB+10", 5, "P_B_Txt", "50", "probBond", math.exp(-50 / 10.86)),
        ("PUB+10", 10, "P_UB_Txt", "100", "probUnbond", 0.01),
        ("PUB-1", 1, "P_UB_Txt", "99", "probUnbond", 0.0099),
        ("P-1", 1, "PhysFreq_Txt", "240", None, None),
    ],
    "step_growth": [
        ("B-1", 1, "N_Beads_Txt", "299", None, None),
        ("B+10", 1, "N_Beads_Txt", "300", None, None),
        ("PUB+10", 5, "P_UB_Txt", "50", "probUnbond", 0.0100112),
        ("PUB+10", 6, "P_UB_Txt", "100", "probUnbond", 1.0),
        ("PUB-1", 1, "P_UB_Txt", "99", "probUnbond", 0.912031),
        ("PUB-10", 10, "P_UB_Txt", "0", "probUnbond", 0.0),
        ("P+1", 1, "PhysFreq_Txt", "260", None, None),
    ],
}

CHAIN_PALETTE = [BLACK, BLUE, CYAN, GREEN, MAGENTA, YELLOW]
STEP_PALETTE = [BLUE, CYAN, GREEN, MAGENTA, YELLOW, BLACK]


def expected_fill(model, bead, colors_on):
    """The fill the programs give a bead: [x, y, next, prev, active, chainID]."""
    _, _, next_index, prev_index, active, chain = bead
    if model == "chain_growth":
        if active:
            return RED
        return CHAIN_PALETTE[chain % 6] if chain >= 0 else WHITE
    if next_index < 0 or prev_index < 0:
        return RED
    return STEP_PALETTE[chain % 6] if colors_on and chain >= 0 else WHITE


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def open(self, query=""):
        self.browser.open("file://" + os.path.join(DIST, MODEL + ".html") + query)

    def click(self, button, times=1):
        element = self.browser.driver.find_element("id", button)
        for _ in range(times):
            element.click()

    def centres(self):
        return self.browser.run("const b = tavir.core.beads(); return Array.from(b.centres);")

    def test_title_captions_and_values_at_the_start(self):
        self.open()
        start = START[MODEL]
        self.assertEqual(self.browser.driver.title, start["title"])
        for element_id, text in start["texts"]:
            with self.subTest(element=element_id):
                self.assertEqual(self.browser.text(element_id), text)
                self.assertTrue(self.browser.shown(element_id))
        self.assertFalse(self.browser.shown("btnPause"))
        self.assertFalse(self.browser.shown("InitErrorString"))
        self.assertFalse(self.browser.shown("notice"))
        self.assertEqual(self.browser.state()["beads"], [])
        # The run button where the desktop has it, in window pixels.
        box = self.browser.run("const r = document.getElementById('btnGO').getBoundingClientRect();"
                               "return [r.left, r.top, r.width, r.height];")
        self.assertEqual(box, [40, 550, 120, 30])

    def test_buttons_change_values_and_chances(self):
        self.open()
        for button, times, label, text, chance, value in PRESSES[MODEL]:
            with self.subTest(button=button, times=times):
                self.click(button, times)
                self.assertEqual(self.browser.text(label), text)
                if chance:
                    self.assertAlmostEqual(self.browser.state()[chance], value, delta=abs(value) * 2e-6 + 1e-9)

    def test_run_pause_resume_restart_and_the_statistics(self):
        self.open("?seed=5")
        self.click("btnGO")
        self.assertEqual(self.browser.text("btnGO"), "Pause")
        self.assertFalse(self.browser.shown("btnPause"))
        self.assertEqual(len(self.browser.state()["beads"]), 300)
        # The statistics move as the run goes: four different conversions.
        self.browser.run("window.seen = new Set(); tavir.onFrame = () => "
                         "seen.add(document.getElementById('Conversion').textContent);")
        self.browser.wait_for("return seen.size >= 4")
        seen = self.browser.run("tavir.onFrame = null; return Array.from(seen);")
        self.assertTrue(all(s.startswith("Conversion: 0.") and len(s) == len("Conversion: 0.000000") for s in seen), seen)
        self.assertNotEqual(self.browser.text("AvgChain"), "M_n: 0")

        self.click("btnGO")
        self.assertEqual(self.browser.text("btnGO"), "Restart")
        self.assertTrue(self.browser.shown("btnPause"))
        self.assertEqual(self.browser.text("btnPause"), "Resume")
        paused = self.browser.fingerprint()
        steps = self.browser.state()["stepsSinceStart"]
        self.browser.wait_frames(5)
        self.assertEqual(self.browser.fingerprint(), paused)

        self.click("btnPause")
        self.assertEqual(self.browser.text("btnGO"), "Pause")
        self.assertFalse(self.browser.shown("btnPause"))
        self.browser.wait_frames(3)
        self.assertNotEqual(self.browser.fingerprint(), paused)
        self.assertGreater(self.browser.state()["stepsSinceStart"], steps)

        self.click("btnGO")
        self.click("btnGO")  # pause, then restart: new beads
        self.assertEqual(self.browser.text("btnGO"), "Pause")
        self.assertLess(self.browser.state()["stepsSinceStart"], steps)

    def right_button(self, action, x=None, y=None):
        builder = ActionBuilder(self.browser.driver)
        if x is not None:
            builder.pointer_action.move_to_location(x, y)
        if action == "down":
            builder.pointer_action.pointer_down(MouseButton.RIGHT)
        elif action == "up":
            builder.pointer_action.pointer_up(MouseButton.RIGHT)
        builder.perform()
        # The pan is read once a frame, as on the desktop.
        self.browser.wait_frames(3)

    def test_right_drag_pans_the_view(self):
        self.open("?seed=11")
        self.click("btnGO")
        self.browser.wait_frames(2)
        self.click("btnGO")  # paused: only the pan moves the beads
        self.browser.wait_frames(2)
        before = self.centres()
        self.right_button("down", 500, 300)
        self.right_button("move", 600, 250)
        self.right_button("up")
        state = self.browser.state()
        self.assertEqual((state["shiftX"], state["shiftY"]), (100, -50))
        after = self.centres()
        self.assertEqual(len(after), len(before))
        # 100 pixels right and 50 up, wrapped into the view.
        for i in range(0, len(before), 2):
            x = (before[i] - 200 + 100) % 600 + 200
            y = (before[i + 1] - 50) % 600
            self.assertAlmostEqual(after[i], x, delta=1e-3)
            self.assertAlmostEqual(after[i + 1], y, delta=1e-3)
        # A right-button press on the panel starts no drag.
        self.right_button("down", 100, 400)
        self.right_button("move", 150, 420)
        self.right_button("up")
        self.assertEqual((self.browser.state()["shiftX"], self.browser.state()["shiftY"]), (100, -50))

    def check_colours(self, colors_on):
        state = self.browser.state()
        beads = state["beads"]
        centres = self.centres()
        image = self.browser.screenshot()
        checked = set()
        count = 0
        for i, bead in enumerate(beads):
            cx, cy = centres[2 * i], centres[2 * i + 1]
            if not (212 <= cx <= 788 and 12 <= cy <= 588):
                continue
            # Later beads are drawn over earlier ones: a later bead's outline
            # reaches 11 pixels from its centre, and its smoothed edge half
            # a pixel more, so a centre pixel within 13 of it may be tinted.
            covered = any(
                (centres[2 * j] - cx) ** 2 + (centres[2 * j + 1] - cy) ** 2 < 13 ** 2 for j in range(i + 1, len(beads))
            )
            if covered:
                continue
            fill = expected_fill(MODEL, bead, colors_on)
            self.assertEqual(image.getpixel((math.floor(cx), math.floor(cy))), fill, f"bead {i} at ({cx}, {cy})")
            checked.add(fill)
            count += 1
            alone = all(
                (centres[2 * j] - cx) ** 2 + (centres[2 * j + 1] - cy) ** 2 > 24 ** 2
                for j in range(len(beads))
                if j != i
            )
            if alone:
                # Its black outline, 9 to 11 pixels from the centre (the
                # canvas smooths its edges by a few levels).
                outline = image.getpixel((math.floor(cx), math.floor(cy + 10)))
                self.assertLess(max(outline), 48, f"outline of bead {i}: {outline}")
        self.assertGreater(count, 80)
        print(f"{count} beads' fills checked, {len(checked)} colours", file=sys.stderr)
        self.assertEqual(image.getpixel((201, 300)), BLACK, "the separator")
        self.assertEqual(image.getpixel((100, 420)), WHITE, "the panel")
        return checked

    def test_screenshot_beads_have_the_colours_of_the_world(self):
        self.open("?seed=2")
        if MODEL == "chain_growth":
            self.click("PB-10", 5)  # every initiator starts at once: long chains soon
        self.click("btnGO")
        self.browser.wait_frames(60)
        self.click("btnGO")
        self.browser.wait_frames(2)
        checked = self.check_colours(True)
        self.assertIn(RED, checked)
        self.assertIn(WHITE if MODEL == "chain_growth" else BLUE, checked)
        self.assertGreaterEqual(len(checked - {RED, WHITE}), 2, checked)
        if MODEL == "step_growth":
            self.click("ColorToggle")
            self.browser.wait_frames(2)
            self.assertEqual(self.check_colours(False), {RED, WHITE})

    def test_the_page_scales_to_the_window(self):
        for width, height, scale in [(1600, 1200, 2.0), (1024, 600, 1.0), (400, 400, 0.5)]:
            with self.subTest(window=(width, height)):
                self.browser.driver.execute_cdp_cmd(
                    "Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False},
                )
                self.open()
                self.assertAlmostEqual(self.browser.run("return tavir.scale"), scale)
                stage = self.browser.run("const r = document.getElementById('stage').getBoundingClientRect();"
                                         "return [r.left, r.top, r.width, r.height];")
                self.assertAlmostEqual(stage[2], 800 * scale, delta=0.01)
                self.assertAlmostEqual(stage[3], 600 * scale, delta=0.01)
                # Centred, and whole.
                self.assertAlmostEqual(stage[0], (width - 800 * scale) / 2, delta=0.01)
                self.assertAlmostEqual(stage[1], (height - 600 * scale) / 2, delta=0.01)
                self.assertEqual(self.browser.run("return document.getElementById('view').width"), round(600 * scale))
        self.browser.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride", {"width": 800, "height": 600, "deviceScaleFactor": 1, "mobile": False}
        )


def main():
    global MODEL, DIST
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--model", choices=sorted(START), required=True)
    parser.add_argument("--dist", required=True)
    args, rest = parser.parse_known_args()
    MODEL, DIST = args.model, os.path.abspath(args.dist)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
