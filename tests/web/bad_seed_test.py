"""Bad seeds in the page's address: a message on the page, and an unseeded
run that works as any other; the largest and the smallest seeds are taken.
The whole table of texts is checked natively (PageSeedTest.cpp); here, that
the page shows the refusal and runs."""

import argparse
import os
import sys
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

DIST = None
BAD = ["abc", "-1", "1.5", "18446744073709551616", "", " 7", "<b>9</b>"]


class BadSeedTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def open(self, seed):
        page = "file://" + os.path.join(DIST, "chain_growth.html")
        self.browser.open(page + "?seed=" + urllib.parse.quote(seed, safe=""))

    def placement(self, seed):
        """The beads as Run places them: at 0 steps per frame, they stay."""
        self.open(seed)
        self.browser.run("for (let i = 0; i < 25; ++i) tavir.core.press('P-1');")
        self.browser.driver.find_element("id", "btnGO").click()
        self.browser.wait_frames(1)
        return self.browser.state()

    def test_a_bad_seed_shows_a_message_and_runs_unseeded(self):
        for seed in BAD:
            with self.subTest(seed=seed):
                self.open(seed)
                self.assertTrue(self.browser.shown("notice"))
                notice = self.browser.text("notice")
                self.assertIn('The seed "' + seed + '" is not a whole number from 0 to 18446744073709551615', notice)
                self.assertIn("unseeded", notice)
                self.assertFalse(self.browser.shown("seedline"))
                self.assertEqual(self.browser.text("btnGO"), "Run")
                self.assertFalse(self.browser.state()["seeded"])
                self.browser.driver.find_element("id", "btnGO").click()
                self.browser.wait_frames(3)
                self.assertEqual(len(self.browser.state()["beads"]), 300)
                # A click on the message puts it away.
                self.browser.driver.find_element("id", "notice").click()
                self.assertFalse(self.browser.shown("notice"))

    def test_unseeded_runs_differ_and_seeded_runs_repeat(self):
        unseeded = [self.placement("x")["beads"] for _ in range(2)]
        self.assertNotEqual(unseeded[0], unseeded[1])
        for seed in ["0", "18446744073709551615"]:
            with self.subTest(seed=seed):
                runs = [self.placement(seed) for _ in range(2)]
                self.assertTrue(runs[0]["seeded"])
                self.assertEqual(runs[0]["seed"], seed)
                self.assertEqual(runs[0]["beads"], runs[1]["beads"])
                self.assertFalse(self.browser.shown("notice"))
                self.assertTrue(self.browser.text("seedline").startswith("seed " + seed + " \u00b7 world "))


def main():
    global DIST
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dist", required=True)
    args, rest = parser.parse_known_args()
    DIST = os.path.abspath(args.dist)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
