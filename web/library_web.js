// JavaScript helpers that the sound library built from Debian's sources calls by name, which
// this emscripten only puts in the page when something asks for them.
mergeInto(LibraryManager.library, {
  stackchef_web_deps__deps: ['$dynCall', '$autoResumeAudioContext'],
  stackchef_web_deps: function() {},
});
