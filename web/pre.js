// Runs inside the game's module before it starts: where its files are, the data folder kept in
// the browser's database, and the page's hooks for tests.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.UA_ASSETS_DIR = "/assets";
  // The data folder (the analytics log) lives in IndexedDB; settings and scores are in local
  // storage, which needs no syncing.
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("data-folder");
  FS.syncfs(true, function (error) {
    if (error) console.warn("DATADIR: the browser's database cannot be read: " + error);
    removeRunDependency("data-folder");
  });
});

Module.keepFiles = function () {
  if (Module.uaSyncing) return;
  Module.uaSyncing = true;
  FS.syncfs(false, function (error) {
    Module.uaSyncing = false;
    if (error) console.warn("DATADIR: the browser's database cannot be written: " + error);
  });
};

// A hidden page may never come back (a phone closes it): its files are kept first.
document.addEventListener("visibilitychange", function () {
  if (document.hidden && Module.keepFiles && Module.calledRun) Module.keepFiles();
});

Module.onGameReady = function () {
  var status = document.getElementById("status");
  if (status) status.remove();
  window.undeadAvenue.readyAt = performance.now();
  if (window.undeadAvenue.whenReady) window.undeadAvenue.whenReady();
};

window.undeadAvenue = {
  ready: false,
  readyAt: 0,
  // The run as the headless program sums it up.
  summary: function () {
    return JSON.parse(UTF8ToString(Module._ua_summary()));
  },
  // The player's and the camera's fields of a trace line (position, speeds, death cause).
  player: function () {
    return JSON.parse(UTF8ToString(Module._ua_player()));
  },
  // A line of the --input language ("120 tap", "60 ui StartGame"); throws when it is refused.
  input: function (line) {
    var size = lengthBytesUTF8(line) + 1;
    var text = Module._malloc(size);
    stringToUTF8(line, text, size);
    var problem = UTF8ToString(Module._ua_input(text));
    Module._free(text);
    if (problem) throw new Error(problem);
  },
  // The work of the recent frames, in milliseconds.
  frameTimes: function () {
    return JSON.parse(UTF8ToString(Module._ua_frame_times()));
  },
};
window.undeadAvenue.started = new Promise(function (resolve) {
  window.undeadAvenue.whenReady = function () {
    window.undeadAvenue.ready = true;
    resolve();
  };
});
