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
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.chrome.service import Service

STAGE_W, STAGE_H = 1066, 600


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


def fit(w, h):
    """app/frontend's fitStage: the stage's rectangle in a w x h canvas."""
    if w * STAGE_H <= h * STAGE_W:
        fw, fh = w, min(h, round(STAGE_H * w / STAGE_W))
    else:
        fw, fh = min(w, round(STAGE_W * h / STAGE_H)), h
    return (w - fw) // 2, (h - fh) // 2, fw, fh


def css_point(driver, x, y):
    """A stage point as CSS pixels from the canvas's centre (where selenium's offsets start)."""
    w, h, ratio, cw, ch = driver.execute_script(
        'var c = document.getElementById("canvas"); return [c.width, c.height, c.width / c.clientWidth,'
        ' c.clientWidth, c.clientHeight]')
    x0, y0, fw, fh = fit(w, h)
    cx = (x0 + (x + 0.5) * fw / STAGE_W) / ratio
    cy = (y0 + (y + 0.5) * fh / STAGE_H) / ratio
    return int(cx - cw / 2), int(cy - ch / 2)


def wait_game_at(driver, ms):
    """Until the game's own clock reads ms. A page that stalls holds its clock back (the window's
    catch-up rule), so a sleep on the wall clock could press before a screen or a slide is there."""
    wait_for(driver, 'return escape.clockMs() >= arguments[0]', ms, timeout=30 + ms / 1000,
             what='the game clock at %.0f ms' % ms)


def wait_game_ms(driver, ms):
    wait_game_at(driver, driver.execute_script('return escape.clockMs()') + ms)


def when_it_reaches(driver, x, y, clip):
    """Until a press at stage point (x, y) reaches clip (the hit test finds it or something inside
    it), as a player waits for what they mean to press to stand there."""
    reach = ('var h = escape.hitAt(arguments[0], arguments[1]);'
             'return h === arguments[2] || h.indexOf(arguments[2] + ".") === 0')
    try:
        wait_for(driver, reach, x, y, clip, timeout=10)
    except AssertionError:
        hit = driver.execute_script('return escape.hitAt(arguments[0], arguments[1])', x, y)
        raise AssertionError('a press at (%g, %g) reaches %r, not %s' % (x, y, hit, clip)) from None


def click(driver, x, y):
    """A real mouse click at stage point (x, y), the pointer moved there at once."""
    dx, dy = css_point(driver, x, y)
    canvas = driver.find_element('id', 'canvas')
    ActionChains(driver, duration=0).move_to_element_with_offset(canvas, dx, dy).click().perform()


def tap(driver, x, y):
    """A real one-finger tap at stage point (x, y)."""
    dx, dy = css_point(driver, x, y)
    cw, ch = driver.execute_script('var c = document.getElementById("canvas"); return [c.clientWidth, c.clientHeight]')
    point = [{'x': cw / 2 + dx, 'y': ch / 2 + dy}]
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': point})
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def play(driver, steps, press=click):
    """A script's steps (tests/web/presses.cpp's lines, split) played: its waits on the game's clock
    and its presses as real input (press: click or tap)."""
    for step in steps:
        if step[0] == 'wait':
            wait_game_ms(driver, float(step[1]))
        elif step[0] == 'press':
            x, y = float(step[1]), float(step[2])
            when_it_reaches(driver, x, y, step[3])
            press(driver, x, y)
        elif step[0] == 'tap':
            press(driver, float(step[1]), float(step[2]))
        elif step[0] == 'key':
            ActionChains(driver).send_keys('\ue00c').perform()  # Escape
