// The teacher's files in the page, put before the module's own code (--pre-js): a bank
// from the page's own site, and a file the pupil chooses with the browser's file picker,
// read in the page and never sent anywhere. The page holds the elements named here.
var pageFiles = {
  mostBytes: 0,      // a file is read no further than this
  chosen: null,      // { name, bytes | null, fault } of a chosen file, until the module takes it
  loaded: null,      // the bytes of the last file loaded from the site
  fault: "",         // why the last load or choice failed
  keyOpens: false,   // the choose key opens the picker (the menu is shown)

  install: function (mostBytes) {
    pageFiles.mostBytes = mostBytes;
    var input = document.getElementById("bank-file");
    if (!input) return;
    var button = document.getElementById("own-sentences-button");
    if (button) button.addEventListener("click", pageFiles.choose);
    input.addEventListener("change", function () {
      var file = input.files && input.files[0];
      input.value = "";  // the same file chosen again is a change again
      if (!file) return;
      file.slice(0, pageFiles.mostBytes).arrayBuffer().then(function (buffer) {
        pageFiles.chosen = { name: file.name, bytes: new Uint8Array(buffer), fault: "" };
        browserPage.wake();
      }, function (error) {
        pageFiles.chosen = { name: file.name, bytes: null, fault: "cannot be read: " + error };
        browserPage.wake();
      });
    });
  },

  // Only from a key or click handler: browsers open a picker on a gesture only.
  choose: function () {
    var input = document.getElementById("bank-file");
    if (input) input.click();
  },

  takeKey: function (key) {
    if (!pageFiles.keyOpens || (key !== "o" && key !== "O")) return false;
    pageFiles.choose();
    return true;
  },

  // 1 loaded, 0 no such file, -1 failed (pageFiles.fault says why). Same origin only, no
  // redirects, never more than mostBytes.
  load: async function (path) {
    pageFiles.loaded = null;
    if (location.protocol !== "http:" && location.protocol !== "https:") {
      pageFiles.fault = "cannot be loaded: a page opened from a folder loads no files; " +
          "choose the file with the button 'Use my own sentences' instead";
      return -1;
    }
    var url = null;
    try { url = new URL(path, location.href); } catch (error) {}
    if (!url || url.origin !== location.origin) {
      pageFiles.fault = "not on this page's site: only files beside the page are loaded";
      return -1;
    }
    try {
      var response = await fetch(url.href, { credentials: "same-origin", redirect: "error",
                                             cache: "no-store" });
      if (response.status === 404) return 0;
      if (!response.ok) {
        pageFiles.fault = "cannot be loaded: the site answered " + response.status;
        return -1;
      }
      var reader = response.body.getReader();
      var parts = [], length = 0;
      while (length < pageFiles.mostBytes) {
        var part = await reader.read();
        if (part.done) break;
        parts.push(part.value);
        length += part.value.length;
      }
      reader.cancel().catch(function () {});
      var bytes = new Uint8Array(Math.min(length, pageFiles.mostBytes));
      var at = 0;
      for (var i = 0; i < parts.length && at < bytes.length; ++i) {
        var piece = parts[i].subarray(0, bytes.length - at);
        bytes.set(piece, at);
        at += piece.length;
      }
      pageFiles.loaded = bytes;
      return 1;
    } catch (error) {
      pageFiles.fault = "cannot be loaded: " + error;
      return -1;
    }
  },

  showFaults: function (text) {
    var list = document.getElementById("bank-faults");
    if (!list) return;
    list.textContent = text;
    list.hidden = text === "";
  },
};
