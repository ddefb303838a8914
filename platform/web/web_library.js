// The one import of the web frontend that sleeps: the program waits here until
// the page has a key for it (Asyncify; listed in ASYNCIFY_IMPORTS).
mergeInto(LibraryManager.library, {
  web_wait_key: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.page.waitForKey(wakeUp);
    });
  },
});
