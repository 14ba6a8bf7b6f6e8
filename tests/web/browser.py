"""What the page's browser tests share: the built page served on 127.0.0.1, headless Chromium
driven by chromedriver, the canvas's pixels, and presses on stage points through the fit."""
import contextlib
import functools
import http.server
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction

STAGE_W, STAGE_H = None, None  # read from the page


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm'}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder):
    """The folder at http://127.0.0.1:PORT/, on a port of its own."""
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=folder))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield 'http://127.0.0.1:%d/' % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


@contextlib.contextmanager
def chromium(width=1000, height=500, phone=False):
    """Headless Chromium with a page of width x height CSS pixels; phone: touch and a pixel ratio of 2."""
    profile = tempfile.mkdtemp(prefix='escape-chromium-')
    opts = webdriver.ChromeOptions()
    opts.binary_location = '/usr/bin/chromium'
    for a in ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
              '--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--autoplay-policy=user-gesture-required', '--user-data-dir=' + profile,
              '--window-size=%d,%d' % (width, height)]:
        opts.add_argument(a)
    if os.geteuid() == 0:
        opts.add_argument('--no-sandbox')
    if phone:
        opts.add_experimental_option('mobileEmulation', {
            'deviceMetrics': {'width': width, 'height': height, 'pixelRatio': 2.0, 'touch': True},
            'userAgent': 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) '
                         'Chrome/120.0 Mobile Safari/537.36'})
    opts.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=opts)
    try:
        if not phone:
            # the window's outer size to a page of exactly width x height
            inner = driver.execute_script('return [innerWidth, innerHeight]')
            outer = driver.get_window_size()
            driver.set_window_size(outer['width'] + width - inner[0], outer['height'] + height - inner[1])
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def wait_for(driver, script, *args, timeout=20, what=None):
    end = time.time() + timeout
    while True:
        v = driver.execute_script(script, *args)
        if v:
            return v
        if time.time() > end:
            raise AssertionError('timed out waiting for: ' + (what or script))
        time.sleep(0.05)


def console(driver):
    return [e['message'] for e in driver.get_log('browser')]


def canvas(driver):
    """The canvas's pixels as (width, height, bytes RGBA)."""
    w, h, data = driver.execute_script('''
        var c = document.getElementById('canvas');
        var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        var s = '';
        for (var i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
        return [c.width, c.height, btoa(s)];''')
    import base64
    return w, h, base64.b64decode(data)
