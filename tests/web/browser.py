"""Headless Chromium under Selenium for the page tests.

Chromium is started with a fresh profile in a folder of its own, with no
background networking (the machine's network is closed), at a window of the
desktop programs' size; --no-sandbox only when running as root, where
Chromium refuses to start without it. The browser is found on the PATH
(chromium, or TAVIR_CHROMIUM), its driver likewise (chromedriver, or
TAVIR_CHROMEDRIVER).
"""

import base64
import io
import json
import os
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# How long a wait for the page may last before the test fails: a guard
# against a page that hangs, far beyond what the most loaded machine needs (a
# page opens in about a second and shows 30 frames a second; on a machine
# loaded many times over its processors a frame may take seconds), never a
# measure of its speed.
GUARD_SECONDS = 300

CHROMIUM_FLAGS = [
    "--headless=new",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-dev-shm-usage",
    "--hide-scrollbars",
    "--force-device-scale-factor=1",
]


def chromium_binary():
    found = os.environ.get("TAVIR_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        raise SystemExit("chromium not found on the PATH (Debian package chromium; or set TAVIR_CHROMIUM)")
    # Debian's chromium is a launcher script; the driver starts the browser itself.
    real = "/usr/lib/chromium/chromium"
    if found == "/usr/bin/chromium" and os.access(real, os.X_OK):
        return real
    return found


def chromedriver_binary():
    found = os.environ.get("TAVIR_CHROMEDRIVER") or shutil.which("chromedriver")
    if not found:
        raise SystemExit("chromedriver not found on the PATH (Debian package chromium-driver)")
    return found


class Browser:
    """One headless Chromium with its own profile, ended by close()."""

    def __init__(self, width=800, height=600):
        self.profile = tempfile.mkdtemp(prefix="chromium-profile-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium_binary()
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + self.profile)
        options.add_argument(f"--window-size={width},{height}")
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        service = Service(executable_path=chromedriver_binary(), log_output=os.devnull)
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_script_timeout(GUARD_SECONDS)
        # The page's viewport exactly, whatever the window's frame takes.
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False},
        )

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- The page.
    def open(self, url, timeout=GUARD_SECONDS):
        """Opens the page and waits until its core has started."""
        self.driver.get(url)
        self.wait_for("return window.tavir && (window.tavir.ready || window.tavir.problem === 'no module')", timeout)

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, script, timeout=GUARD_SECONDS, *args):
        """Polls a script until it returns a true value; returns that value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.run(script, *args)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for: {script}")
            time.sleep(0.02)

    def frames(self):
        return self.run("return window.tavir.frames")

    def wait_frames(self, count, timeout=GUARD_SECONDS):
        """Waits until `count` more frames have been shown."""
        target = self.frames() + count
        self.wait_for("return window.tavir.frames >= arguments[0]", timeout, target)

    def state(self):
        return json.loads(self.run("return JSON.stringify(window.tavir.core.state())"))

    def fingerprint(self):
        return self.run("return window.tavir.core.fingerprint()")

    def text(self, element_id):
        return self.run(
            "const e = document.getElementById(arguments[0]);"
            "return e ? e.textContent : null;",
            element_id,
        )

    def shown(self, element_id):
        return self.run(
            "const e = document.getElementById(arguments[0]);"
            "return !!e && !e.hidden && getComputedStyle(e).display !== 'none';",
            element_id,
        )

    def screenshot(self):
        """The viewport as a PIL image (RGB)."""
        from PIL import Image

        png = base64.b64decode(self.driver.get_screenshot_as_base64())
        return Image.open(io.BytesIO(png)).convert("RGB")
