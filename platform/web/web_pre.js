// Before main: the page fills the game folder from the browser's storage and
// puts the data files in it (page/game.js, Module.page.prepareFolder).
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  addRunDependency('game-folder');
  Module.page.prepareFolder(FS).then(function() {
    removeRunDependency('game-folder');
  }, function(error) {
    Module.page.failed(error);
  });
});
