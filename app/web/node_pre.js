// The headless player under node: the environment is the process's own, as a native program's is
// (ESCAPE_DATA_DIR, XDG_DATA_HOME, HOME), and files are the host's (NODERAWFS).
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  for (var k in process.env) ENV[k] = process.env[k];
}]);
