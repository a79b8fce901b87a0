// The page's side of the browser backend, put before the module's own code (--pre-js).
// The module calls these through the one-line EM_JS functions of browser_page.cpp; the
// page itself (web/*.html) only holds the elements named here.
var browserPage = {
  canvas: null,
  context: null,
  source: null,          // the 320x200 frame, before scaling
  sourceContext: null,
  typed: [],             // texts from the on-screen keyboard, oldest first
  resized: true,
  placed: "",            // the canvas's place on the page, as last set
  cursor: null,          // the text cursor's own small canvas, over the screen
  blink: null,           // its blink's interval timer, run by the page (no work for the module)
  endRest: null,         // ends the current rest early; null when none is pending
  audio: null,
  master: null,
  muted: false,
  suspendTimer: 0,
  spokenLanguage: "en-US",  // the drills' texts are English, whatever the page's own
  programHint: "",      // the running program's line of keys
  hintFault: "",         // a fault told on the hint bar, kept there till the page goes

  install: function (screenWidth, screenHeight) {
    var page = browserPage;
    page.canvas = document.getElementById("screen");
    page.context = page.canvas.getContext("2d", { alpha: false });
    page.source = document.createElement("canvas");
    page.source.width = screenWidth;
    page.source.height = screenHeight;
    page.sourceContext = page.source.getContext("2d", { alpha: false });

    // The page was written with its first program's keys.
    page.programHint = document.getElementById("hint").textContent;

    var area = document.getElementById("screen-area");
    page.cursor = document.createElement("canvas");
    page.cursor.style.cssText =
        "position: absolute; display: none; pointer-events: none; image-rendering: pixelated";
    area.appendChild(page.cursor);
    new ResizeObserver(function () {
      page.resized = true;
      page.wake();
    }).observe(area);

    // A hidden field keeps the focus, so that a tablet shows its keyboard and its
    // keyboard's text arrives; real keys are taken before they reach it. It holds one
    // selected blank, never a caret: a focused caret blinks, and each blink costs the
    // browser a whole frame. What a tablet types replaces the blank.
    var field = document.getElementById("keys");
    var restField = function () {
      field.value = " ";
      field.select();
    };
    var takeTyped = function (text) {
      if (text) page.typed.push(text.slice(0, 60));
      restField();
      page.wake();
    };
    // A key that a composition takes (a dead accent, an input method's) is not the
    // drill's: the composed text comes when the composition ends. Listening here first,
    // before the module's own listener, keeps the key from it.
    window.addEventListener("keydown", function (event) {
      if (event.isComposing || event.keyCode === 229 || event.key === "Dead") {
        event.stopImmediatePropagation();
      }
    }, true);
    field.addEventListener("input", function (event) {
      if (event.isComposing || event.inputType === "insertCompositionText") return;
      takeTyped(event.data);
    });
    field.addEventListener("compositionend", function (event) { takeTyped(event.data); });
    field.addEventListener("blur", function () {
      setTimeout(function () { field.focus({ preventScroll: true }); }, 0);
    });
    var focusAndListen = function () {
      field.focus({ preventScroll: true });
      page.startAudio();
    };
    area.addEventListener("pointerdown", focusAndListen);
    var button = document.getElementById("fullscreen-button");
    if (button) {
      button.addEventListener("click", function () {
        page.toggleFullscreen();
        focusAndListen();
      });
    }
    restField();
    field.focus({ preventScroll: true });
  },

  wake: function () {
    if (browserPage.endRest) browserPage.endRest();
  },

  rest: function (longestMs) {
    return new Promise(function (resolve) {
      var timer = setTimeout(finish, longestMs);
      function finish() {
        clearTimeout(timer);
        browserPage.endRest = null;
        resolve();
      }
      browserPage.endRest = finish;
    });
  },

  screenArea: function () {
    var box = document.getElementById("screen-area").getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    return [Math.round(box.width * ratio), Math.round(box.height * ratio)];
  },

  // changed: [xBegin, yBegin, xEnd, yEnd] of the frame; only that part is drawn again.
  showFrame: function (rgba, changed, canvasWidth, canvasHeight, x, y, width, height) {
    var page = browserPage;
    var source = page.source;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, source.width * source.height * 4);
    var sx = changed[0], sy = changed[1], sw = changed[2] - sx, sh = changed[3] - sy;
    page.sourceContext.putImageData(new ImageData(pixels, source.width, source.height), 0, 0,
                                    sx, sy, sw, sh);
    var canvas = page.canvas;
    if (canvas.width !== canvasWidth || canvas.height !== canvasHeight) {
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
    }
    // Whole multiples by nearest neighbour here; the page smooths the last step.
    var kx = canvasWidth / source.width, ky = canvasHeight / source.height;
    page.context.imageSmoothingEnabled = false;
    page.context.drawImage(source, sx, sy, sw, sh, sx * kx, sy * ky, sw * kx, sh * ky);
    var ratio = window.devicePixelRatio || 1;
    var place = [x / ratio + "px", y / ratio + "px", width / ratio + "px", height / ratio + "px"];
    if (place.join() !== page.placed) {
      canvas.style.left = place[0];
      canvas.style.top = place[1];
      canvas.style.width = place[2];
      canvas.style.height = place[3];
      canvas.style.visibility = "visible";  // hidden until placed: the page never shifts
      page.placed = place.join();
    }
  },

  // changed: [xBegin, yBegin, xEnd, yEnd] of the cursor's pixels in the frame; empty hides it.
  showCursor: function (rgba, changed, x, y, width, height, restart, blinkHalfMs, blinks) {
    var page = browserPage;
    var cursor = page.cursor;
    var sx = changed[0], sy = changed[1], sw = changed[2] - sx, sh = changed[3] - sy;
    if (sw <= 0 || sh <= 0) {
      cursor.style.display = "none";
      page.stopBlink();
      return;
    }
    var screenWidth = page.source.width, screenHeight = page.source.height;
    if (cursor.width !== sw || cursor.height !== sh) {
      cursor.width = sw;
      cursor.height = sh;
    }
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, screenWidth * screenHeight * 4);
    cursor.getContext("2d").putImageData(new ImageData(pixels, screenWidth, screenHeight),
                                         -sx, -sy, sx, sy, sw, sh);
    var ratio = window.devicePixelRatio || 1;
    var px = width / screenWidth / ratio, py = height / screenHeight / ratio;
    cursor.style.left = x / ratio + sx * px + "px";
    cursor.style.top = y / ratio + sy * py + "px";
    cursor.style.width = sw * px + "px";
    cursor.style.height = sh * py + "px";
    cursor.style.display = "block";
    if (restart || !page.blink) page.startBlink(blinkHalfMs, blinks);
  },

  // The cursor blinks as in the window: lit, then a change every half blink and nothing
  // between. After that many blinks with no key it rests lit, as a desktop's text fields
  // do: each change costs the browser a whole frame in every one of its processes.
  startBlink: function (blinkHalfMs, blinks) {
    var page = browserPage;
    page.stopBlink();
    page.cursor.style.visibility = "visible";
    var left = blinks;
    page.blink = setInterval(function () {
      var style = page.cursor.style;
      style.visibility = style.visibility === "hidden" || --left < 0 ? "visible" : "hidden";
      if (left < 0) clearInterval(page.blink);
    }, blinkHalfMs);
  },

  stopBlink: function () {
    clearInterval(browserPage.blink);
    browserPage.blink = null;
  },

  // A hand-over: the new program's title and keys (hint null: the keys stay).
  showProgram: function (title, hint) {
    var page = browserPage;
    if (hint !== null) page.programHint = hint;
    document.title = title;
    page.showHint();
  },

  tellOnHintBar: function (line) {
    browserPage.hintFault = line;
    browserPage.showHint();
  },

  showHint: function () {
    var hint = document.getElementById("hint");
    // A fault (the results not taken, a teacher's sentences unread) still holds after a
    // hand-over: it leads, and the program's keys follow it.
    var page = browserPage;
    if (hint) hint.textContent = page.hintFault ? page.hintFault + "  \u2014  " + page.programHint
                                                : page.programHint;
  },

  // The live region's text: a screen reader reads it out each time it changes.
  announce: function (text) {
    var region = document.getElementById("screen-text");
    if (region) region.textContent = text;
  },

  // The screen's area goes full screen, and stays so across hand-overs (the area stays).
  // Where the browser can, Escape is kept for the drill, as in the window: a browser
  // leaves its full screen then on a long press of Escape.
  toggleFullscreen: function () {
    var keyboard = navigator.keyboard;
    if (document.fullscreenElement) {
      if (keyboard && keyboard.unlock) keyboard.unlock();
      document.exitFullscreen().catch(function () {});
      return;
    }
    var area = document.getElementById("screen-area");
    if (!area.requestFullscreen) return;
    area.requestFullscreen().then(function () {
      if (keyboard && keyboard.lock) return keyboard.lock(["Escape"]);
    }).catch(function () {});
  },

  startAudio: function () {
    var page = browserPage;
    try {
      if (!page.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        page.audio = new Context();
        page.master = page.audio.createGain();
        page.master.gain.value = page.muted ? 0 : 1;
        page.master.connect(page.audio.destination);
      }
      if (page.audio.state === "suspended") page.audio.resume().catch(function () {});
    } catch (error) {
      page.audio = null;  // no sound on this page; the notes keep their time all the same
    }
  },

  // A failing audio call costs the note only, never the lesson.
  scheduleTone: function (frequencyHz, startS, lengthS, rampS, amplitude) {
    var audio = browserPage.audio;
    if (!audio) return;
    try {
      if (audio.state === "suspended") audio.resume().catch(function () {});
      var oscillator = audio.createOscillator();
      oscillator.type = "square";
      oscillator.frequency.value = frequencyHz;
      var envelope = audio.createGain();
      var ramp = Math.min(rampS, lengthS / 2);
      envelope.gain.setValueAtTime(0, startS);
      envelope.gain.linearRampToValueAtTime(amplitude, startS + ramp);
      envelope.gain.setValueAtTime(amplitude, startS + lengthS - ramp);
      envelope.gain.linearRampToValueAtTime(0, startS + lengthS);
      oscillator.connect(envelope);
      envelope.connect(browserPage.master);
      oscillator.start(startS);
      oscillator.stop(startS + lengthS);
    } catch (error) {
      console.warn("a note could not be played: " + error);
    }
  },

  setMuted: function (muted, rampS) {
    var page = browserPage;
    page.muted = muted;
    if (!page.master) return;
    try {
      page.master.gain.setTargetAtTime(muted ? 0 : 1, page.audio.currentTime, rampS);
    } catch (error) {
      page.master.gain.value = muted ? 0 : 1;
    }
  },

  // Read aloud through the browser's own speech synthesis, in an English voice; false
  // where the browser has none.
  say: function (text) {
    var synthesis = window.speechSynthesis;
    if (!synthesis || typeof SpeechSynthesisUtterance === "undefined") return false;
    try {
      var utterance = new SpeechSynthesisUtterance(text);
      utterance.lang = browserPage.spokenLanguage;
      var voices = synthesis.getVoices();
      for (var i = 0; i < voices.length; i++) {
        if (voices[i].lang && voices[i].lang.toLowerCase().indexOf("en") === 0) {
          utterance.voice = voices[i];
          break;
        }
      }
      synthesis.speak(utterance);
      return true;
    } catch (error) {
      console.warn("a text could not be read aloud: " + error);
      return false;
    }
  },

  stopSpeech: function () {
    if (window.speechSynthesis) window.speechSynthesis.cancel();
  },

  speaking: function () {
    var synthesis = window.speechSynthesis;
    return !!synthesis && (synthesis.speaking || synthesis.pending);
  },

  suspendAt: function (endS) {
    var audio = browserPage.audio;
    if (!audio) return;
    clearTimeout(browserPage.suspendTimer);
    browserPage.suspendTimer = setTimeout(function () {
      if (audio.currentTime >= endS && audio.state === "running") audio.suspend().catch(function () {});
    }, Math.max(0, endS - audio.currentTime) * 1000 + 500);
  },
};
