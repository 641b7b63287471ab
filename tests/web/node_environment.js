// Node runs the tests with its own environment (TMPDIR, HOME, XDG_DATA_HOME), as a native
// program would have it; emscripten otherwise gives a program a made-up one.
Module['preRun'] = (Module['preRun'] || []).concat([() => Object.assign(ENV, process.env)]);
