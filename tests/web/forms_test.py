"""The two forms of the pages, each opened as a teacher opens it.

- The single file, copied alone into an empty folder and opened from
  file://: it runs, and loads nothing but what it holds.
- The served form, from a web server on 127.0.0.1 that the test starts on a
  free port and stops: it runs, its module fetched from the server.
- The served form opened from a file, where the browser refuses its module:
  the page says what to do instead of staying blank.
"""

import argparse
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

SERVED = None
DIST = None
PROGRAMS = [("chain_growth", "TAVIR Chain Growth"), ("step_growth", "TAVIR Step Growth")]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    requested = []

    def log_message(self, format, *args):
        QuietHandler.requested.append(self.path)


class FormsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def runs(self, title):
        """The page is up with its title, and Run sets its beads moving."""
        self.assertEqual(self.browser.driver.title, title)
        self.assertTrue(self.browser.run("return tavir.ready"))
        self.assertFalse(self.browser.shown("notice"))
        self.browser.driver.find_element("id", "btnGO").click()
        self.browser.wait_frames(2)
        first = self.browser.fingerprint()
        self.browser.wait_frames(2)
        self.assertNotEqual(self.browser.fingerprint(), first)
        self.assertEqual(len(self.browser.state()["beads"]), 300)

    def test_single_file_opens_alone_from_a_file(self):
        folder = tempfile.mkdtemp(prefix="single-file-")
        try:
            for program, title in PROGRAMS:
                with self.subTest(program=program):
                    page = os.path.join(folder, program + ".html")
                    shutil.copy(os.path.join(DIST, program + ".html"), page)
                    self.browser.open("file://" + page)
                    self.runs(title)
                    loaded = self.browser.run(
                        "return performance.getEntriesByType('resource').map(e => e.name)"
                        ".filter(n => !n.startsWith('data:'))"
                    )
                    self.assertEqual(loaded, [])
        finally:
            shutil.rmtree(folder)

    def test_served_form_from_a_local_server(self):
        QuietHandler.requested = []
        handler = functools.partial(QuietHandler, directory=SERVED)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            port = server.server_address[1]
            for program, title in PROGRAMS:
                with self.subTest(program=program):
                    self.browser.open(f"http://127.0.0.1:{port}/{program}.html")
                    self.runs(title)
                    self.assertIn(f"/{program}.wasm", QuietHandler.requested)
                    self.assertIn("/sansation.ttf", QuietHandler.requested)
        finally:
            server.shutdown()
            server.server_close()
            thread.join(10)
        self.assertFalse(thread.is_alive())

    def test_served_form_from_a_file_says_to_use_the_single_file(self):
        for program, title in PROGRAMS:
            with self.subTest(program=program):
                self.browser.open("file://" + os.path.join(SERVED, program + ".html"))
                self.assertEqual(self.browser.run("return tavir.problem"), "no module")
                self.assertTrue(self.browser.shown("notice"))
                notice = self.browser.text("notice")
                self.assertIn("web server", notice)
                self.assertIn(program + ".html of web/dist/", notice)


def main():
    global SERVED, DIST
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--served", required=True)
    parser.add_argument("--dist", required=True)
    args, rest = parser.parse_known_args()
    SERVED, DIST = os.path.abspath(args.served), os.path.abspath(args.dist)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
