// The imports of the web frontend that sleep (Asyncify).
mergeInto(LibraryManager.library, {
  // The program waits here until the page has a key for it (listed in
  // ASYNCIFY_IMPORTS).
  web_wait_key: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.page.waitForKey(wakeUp);
    });
  },

  // fsync: returns once the browser's storage holds what was written, so that
  // a saved game is stored when the save is done. While the page is being
  // closed nothing can wait; the page's journal takes what was written then.
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    if (Module.page.closing) return 0;
    return Asyncify.handleSleep(function(wakeUp) {
      Module.page.storeNow().then(function() {
        wakeUp(0);
      }, function() {
        wakeUp(0);
      });
    });
  },
});
