// The page's side of app/web/page.cpp: the canvas's pixels, the music through Web Audio, the store
// in localStorage, and the browser's other services (full screen, history back, wake lock, new
// tabs, frame times). Linked with --js-library.
mergeInto(LibraryManager.library, {
  $page: {
    canvas: null,
    context: null,
    audio: null,
    sources: [],
    buffer: null,
    times: [],
    pressed: false,
    wake: null,
    wanted: false,
    said: {},
    coarse: function () {
      return typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches;
    },
    // Browsers play nothing before a gesture: the first press lets the music out. On a phone it
    // also asks for full screen and a landscape lock, where the browser allows them.
    firstPress: function () {
      if (page.pressed) return;
      page.pressed = true;
      if (page.audio && page.audio.state === 'suspended') page.audio.resume();
      if (!page.coarse()) return;
      var root = document.documentElement;
      var ask = root.requestFullscreen || root.webkitRequestFullscreen;
      if (!ask) return;
      try {
        Promise.resolve(ask.call(root)).then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        }).catch(function () {});
      } catch (e) {}
    },
    askWake: function () {
      if (!page.wanted || page.wake || !navigator.wakeLock || document.hidden) return;
      navigator.wakeLock.request('screen').then(function (lock) {
        page.wake = lock;
        lock.addEventListener('release', function () { page.wake = null; });
      }).catch(function () {});
    },
    storage: function () {
      try { return window.localStorage; } catch (e) { return null; }
    },
  },

  page_setup__deps: ['$page'],
  page_setup: function () {
    var press = function () { page.firstPress(); };
    ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, press, true);
    });
    // a phone's back: the page keeps a history entry of its own, and going back from it is the
    // device's back key, after which the entry is put back
    if (page.coarse() && window.history && history.pushState) {
      history.pushState({escape: true}, '');
      window.addEventListener('popstate', function () {
        history.pushState({escape: true}, '');
        _page_back();
      });
    }
    document.addEventListener('visibilitychange', function () { page.askWake(); });
    window.escape = window.escape || {};
    // {frames, medianMs, p95Ms} of the page's work per frame since the load or the last reset
    window.escape.frameStats = function (reset) {
      var t = page.times.slice().sort(function (a, b) { return a - b; });
      var at = function (q) { return t.length ? t[Math.min(t.length - 1, Math.floor(q * t.length))] : 0; };
      var stats = {frames: t.length, medianMs: at(0.5), p95Ms: at(0.95)};
      if (reset) page.times = [];
      return stats;
    };
    // for the browser tests, which wait on the game rather than on the wall clock: the game's
    // clock in milliseconds, and the instance path of the clip a press at a stage point reaches
    window.escape.clockMs = function () { return _page_clock_ms(); };
    window.escape.hitAt = function (x, y) { return UTF8ToString(_page_hit_at(x, y)); };
  },

  // The canvas's backing store follows its size on the screen times the device's pixel ratio.
  page_canvas_size__deps: ['$page'],
  page_canvas_size: function (width, height, cssToCanvas) {
    var c = page.canvas || (page.canvas = Module['canvas']);
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(c.clientWidth * ratio));
    var h = Math.max(1, Math.round(c.clientHeight * ratio));
    var changed = c.width !== w || c.height !== h;
    if (changed) {
      c.width = w;
      c.height = h;
    }
    if (!page.context) page.context = c.getContext('2d', {alpha: false});
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
    HEAPF64[cssToCanvas >> 3] = c.clientWidth ? w / c.clientWidth : ratio;
    return changed ? 1 : 0;
  },

  page_clear__deps: ['$page'],
  page_clear: function () {
    page.context.fillStyle = '#000';
    page.context.fillRect(0, 0, page.canvas.width, page.canvas.height);
  },

  page_put__deps: ['$page'],
  page_put: function (rgba, x, y, w, h) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
    page.context.putImageData(new ImageData(bytes, w, h), x, y);
    if (window.escape && window.escape.firstFrameMs === undefined) window.escape.firstFrameMs = performance.now();
  },

  page_cursor__deps: ['$page'],
  page_cursor: function (hand) {
    page.canvas.style.cursor = hand ? 'pointer' : 'default';
  },

  // A copy of the loop from its own start, as the game starts one; a context still waiting for a
  // gesture plays it from the first press. The first call takes the samples (frames of `channels`
  // interleaved) into a buffer of the page's own, and says so with 1: later calls need none.
  page_music_play__deps: ['$page'],
  page_music_play: function (samples, frames, channels, rate) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!page.audio && Context) {
      try { page.audio = new Context(); } catch (e) { page.audio = null; }
    }
    if (!page.audio) return 0;
    var took = 0;
    if (!page.buffer) {
      if (!frames) return 0;
      try {
        page.buffer = page.audio.createBuffer(channels, frames, rate);
      } catch (e) {
        if (!page.said.music) console.error('escape: the browser cannot play the music: ' + (e && e.message || e));
        page.said.music = true;
        return 0;
      }
      var from = HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * channels);
      for (var c = 0; c < channels; ++c) {
        var to = page.buffer.getChannelData(c);
        if (channels === 1) {
          to.set(from);
        } else {
          for (var i = 0; i < frames; ++i) to[i] = from[i * channels + c];
        }
      }
      took = 1;
    }
    var source = page.audio.createBufferSource();
    source.buffer = page.buffer;
    source.loop = true;
    source.connect(page.audio.destination);
    source.start();
    page.sources.push(source);
    return took;
  },

  page_music_stop__deps: ['$page'],
  page_music_stop: function () {
    page.sources.forEach(function (s) { try { s.stop(); } catch (e) {} });
    page.sources = [];
  },

  page_open: function (address) {
    window.open(UTF8ToString(address), '_blank', 'noopener');
  },

  page_keep_awake__deps: ['$page'],
  page_keep_awake: function () {
    page.wanted = true;
    page.askWake();
  },

  page_frame_time__deps: ['$page'],
  page_frame_time: function (ms) {
    page.times.push(ms);
  },

  page_ended__deps: ['$page'],
  page_ended: function () {
    if (page.wake) page.wake.release();
    var shown = document.getElementById('ended');
    if (shown) shown.hidden = false;
    if (window.escape) window.escape.ended = true;
  },

  // ARM on ARM phones and tablets, so the game's ARM behaviours run there
  page_architecture: function (out, size) {
    var words = (navigator.platform || '') + ' ' + (navigator.userAgent || '');
    var arm = /\b(arm|aarch64)/i.test(words) || /iPhone|iPad|iPod/.test(words);
    return stringToUTF8(arm ? 'ARM' : 'x86', out, size);
  },

  page_store_usable__deps: ['$page'],
  page_store_usable: function () {
    var s = page.storage();
    if (!s) return 0;
    try {
      s.getItem('Keepsake');
      return 1;
    } catch (e) {
      return 0;
    }
  },

  page_store_length__deps: ['$page'],
  page_store_length: function (key) {
    var v = page.storage().getItem(UTF8ToString(key));
    return v === null ? -1 : v.length;
  },

  page_store_get__deps: ['$page'],
  page_store_get: function (key, out, size) {
    var v = page.storage().getItem(UTF8ToString(key));
    stringToUTF8(v === null ? '' : v, out, size);
  },

  page_store_set__deps: ['$page'],
  page_store_set: function (key, value, why, size) {
    try {
      page.storage().setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      stringToUTF8(String(e && e.message || e), why, size);
      return 0;
    }
  },

  page_store_remove__deps: ['$page'],
  page_store_remove: function (key) {
    try { page.storage().removeItem(UTF8ToString(key)); } catch (e) {}
  },
});
