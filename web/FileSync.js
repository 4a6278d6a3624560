// fsync in the page. Emscripten's own, under Asyncify, waits for the whole IndexedDB mount to be
// written back (IDBFS's syncfs), which makes the storage this tab's copy of the player's folder,
// removing what other tabs wrote, and waits in the middle of whatever called it: the page's
// panel calls the game's code while the game itself waits for its next frame, and a second wait
// there breaks the first. The page writes the player's folder back itself, file by file
// (web/shell.js), so a file is as safe as the page keeps it once it is written.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$SYSCALLS'],
  fd_sync: function(fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
    return 0;
  },
});
