// The page as a lesson of a school's learning platform (a SCORM package): the standard
// search for the platform's API object, the session, and the lesson's answers and score
// in the platform's data model, SCORM 1.2 or 2004. Put before the module's code (--pre-js);
// the module calls it through learning_platform.cpp. Without a platform nothing here acts.
var learningPlatform = {
  api: null,
  calls: null,       // the API's function names for the version found
  state: "none",     // "none": no platform; "open": in a session; "finished"
  openedMs: 0,
  nextInteraction: 0,
  masteryPercent: null,  // the platform's, else the package's; null: no pass mark known

  // Each version's object and names, the newer first when the page does not say which.
  versions: {
    "2004": {
      object: "API_1484_11", initialize: "Initialize", finish: "Terminate", get: "GetValue",
      set: "SetValue", commit: "Commit", lastError: "GetLastError",
      errorText: "GetErrorString",
    },
    "1.2": {
      object: "API", initialize: "LMSInitialize", finish: "LMSFinish", get: "LMSGetValue",
      set: "LMSSetValue", commit: "LMSCommit", lastError: "LMSGetLastError",
      errorText: "LMSGetErrorString",
    },
  },

  // Up the parents of a window, a bounded number of steps: a platform's frames are few.
  searchUp: function (win, name) {
    for (var step = 0; win && step < 10; ++step) {
      try {
        if (win[name]) return win[name];
        if (!win.parent || win.parent === win) return null;
        win = win.parent;
      } catch (error) {
        return null;  // a window of another site: its objects are not ours to see
      }
    }
    return null;
  },

  find: function (name) {
    var found = learningPlatform.searchUp(window, name);
    if (found) return found;
    try {
      if (window.opener) found = learningPlatform.searchUp(window.opener, name);
      if (!found && window.top && window.top.opener && window.top.opener !== window.opener)
        found = learningPlatform.searchUp(window.top.opener, name);
    } catch (error) {
      found = null;
    }
    return found;
  },

  // Called once at start. Returns whether a session is open.
  open: function () {
    var platform = learningPlatform;
    var asked = document.body.dataset.scorm;  // "1.2" or "2004" in a package
    var names = asked ? [asked] : ["2004", "1.2"];
    for (var i = 0; i < names.length && !platform.api; ++i) {
      var calls = platform.versions[names[i]];
      if (!calls) continue;
      var api = platform.find(calls.object);
      if (api) {
        platform.api = api;
        platform.calls = calls;
        platform.version = names[i];
      }
    }
    if (!platform.api) return false;
    if (platform.call("initialize", "") !== "true") {
      platform.api = null;  // no session: the lesson goes on as on a plain page
      return false;
    }
    platform.state = "open";
    platform.openedMs = performance.now();
    window.addEventListener("pagehide", platform.finish);
    window.addEventListener("unload", platform.finish);
    var newer = platform.version === "2004";
    var status = platform.read(newer ? "cmi.completion_status" : "cmi.core.lesson_status");
    if (status === "" || status === "not attempted" || status === "unknown") {
      platform.write(newer ? "cmi.completion_status" : "cmi.core.lesson_status", "incomplete");
    }
    platform.masteryPercent = platform.mastery();
    platform.nextInteraction = Number(platform.read("cmi.interactions._count")) || 0;
    return true;
  },

  // The platform's pass mark, else the one the package was made with.
  mastery: function () {
    var platform = learningPlatform;
    var value = platform.version === "2004"
        ? platform.read("cmi.scaled_passing_score") : platform.read("cmi.student_data.mastery_score");
    if (value !== "" && isFinite(Number(value)))
      return platform.version === "2004" ? Number(value) * 100 : Number(value);
    var packaged = document.body.dataset.mastery;
    return packaged !== undefined && packaged !== "" && isFinite(Number(packaged))
        ? Number(packaged) : null;
  },

  // One call of the API with its error code checked: a platform's fault is told in one line
  // of the page's hint bar, and the lesson goes on.
  call: function (what) {
    var platform = learningPlatform;
    var name = platform.calls[what];
    var args = Array.prototype.slice.call(arguments, 1);
    var result = "false";
    try {
      result = String(platform.api[name].apply(platform.api, args));
      var code = String(platform.api[platform.calls.lastError]());
      // A value the platform holds none of yet is no fault of the session.
      if (code !== "0" && code !== "" && !(what === "get" && code === "403")) {
        platform.tell(name + (args[0] ? " " + args[0] : "") + ": error " + code + ", " +
                      String(platform.api[platform.calls.errorText](code)));
      }
    } catch (error) {
      platform.tell(name + ": " + error);
    }
    return result;
  },

  read: function (element) { return learningPlatform.call("get", element); },

  write: function (element, value) { learningPlatform.call("set", element, String(value)); },

  tell: function (problem) {
    var line = "The learning platform did not take the results (" + problem + ")";
    browserPage.tellOnHintBar(line);
    console.warn(line);
  },

  // An interaction for one answer: which sentence and answer, its kind, the pupil's answer,
  // the right one, the result and the time it took.
  answer: function (sentence, part, choice, response, correct, right, latencySeconds) {
    var platform = learningPlatform;
    if (platform.state !== "open") return;
    var newer = platform.version === "2004";
    var at = "cmi.interactions." + platform.nextInteraction++ + ".";
    platform.write(at + "id", "sentence-" + sentence + "-" + part);
    platform.write(at + "type", choice ? "choice" : "fill-in");
    // Capitals count in every answer the drills judge.
    var pattern = newer && !choice ? "{case_matters=true}" + correct : correct;
    if (newer) {
      platform.write(at + "description", "sentence " + sentence + ": the " + part);
      platform.write(at + "learner_response", response);
    } else {
      platform.write(at + "student_response", response);
    }
    platform.write(at + "correct_responses.0.pattern", pattern);
    platform.write(at + "result", right ? "correct" : (newer ? "incorrect" : "wrong"));
    platform.write(at + "latency", platform.duration(latencySeconds));
  },

  // The score report: the score, the status against the pass mark, the time, a commit.
  scored: function (right, answers, percent) {
    var platform = learningPlatform;
    if (platform.state !== "open") return;
    var mastery = platform.masteryPercent;
    var passed = mastery === null ? null : percent >= mastery;
    if (platform.version === "2004") {
      platform.write("cmi.score.min", 0);
      platform.write("cmi.score.max", 100);
      platform.write("cmi.score.raw", percent);
      platform.write("cmi.score.scaled", percent / 100);
      platform.write("cmi.completion_status", "completed");
      platform.write("cmi.success_status",
                     passed === null ? "unknown" : (passed ? "passed" : "failed"));
    } else {
      platform.write("cmi.core.score.min", 0);
      platform.write("cmi.core.score.max", 100);
      platform.write("cmi.core.score.raw", percent);
      platform.write("cmi.core.lesson_status",
                     passed === null ? "completed" : (passed ? "passed" : "failed"));
    }
    platform.writeSessionTime();
    platform.call("commit", "");
  },

  writeSessionTime: function () {
    var platform = learningPlatform;
    var seconds = (performance.now() - platform.openedMs) / 1000;
    platform.write(platform.version === "2004" ? "cmi.session_time" : "cmi.core.session_time",
                   platform.duration(seconds));
  },

  // The session ends once: when the pupil leaves the lesson, or the page goes.
  finish: function () {
    var platform = learningPlatform;
    if (platform.state !== "open") return;
    platform.state = "finished";
    platform.writeSessionTime();
    platform.call("finish", "");
  },

  // A time span as the version writes it: 1.2 "HHHH:MM:SS.SS", 2004 "PT#H#M#S".
  duration: function (seconds) {
    var hundredths = Math.max(0, Math.round(seconds * 100));
    var hours = Math.floor(hundredths / 360000);
    var minutes = Math.floor(hundredths / 6000) % 60;
    var rest = (hundredths % 6000) / 100;
    if (learningPlatform.version === "2004")
      return "PT" + hours + "H" + minutes + "M" + rest.toFixed(2) + "S";
    var two = function (n) { return (n < 10 ? "0" : "") + n; };
    return (hours < 1000 ? ("000" + hours).slice(-4) : String(Math.min(hours, 9999))) + ":" +
           two(minutes) + ":" + (rest < 10 ? "0" : "") + rest.toFixed(2);
  },
};
