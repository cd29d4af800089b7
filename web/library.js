// The C library calls the game makes of the page, answered in fewer lines than emscripten's own
// versions (this library replaces them; web/runtime.js holds what they share).
mergeInto(LibraryManager.library, {
  // Output (stdout and stderr: only the message of an assertion or a stop is ever written), a
  // console line per line of text.
  fd_write: function(fd, iov, count, written) {
    var bytes = 0, text = trOutput[fd] || "";
    for (var i = 0; i < count; i++, iov += 8) {
      var p = HEAP32[iov >> 2], n = HEAP32[(iov >> 2) + 1];
      text += trDecoder.decode(HEAPU8.subarray(p, p + n));
      bytes += n;
    }
    var lines = text.split("\n");
    trOutput[fd] = lines.pop();
    lines.forEach((line) => fd == 1 ? console.log(line) : console.error(line));
    HEAP32[written >> 2] = bytes;
    return 0;
  },

  // Grows the memory to hold `size` bytes: a fifth more than that where the browser grants it
  // (fewer growths as the heap grows), exactly that otherwise, and never past the 2 GB a
  // pointer reaches.
  emscripten_resize_heap: function(size) {
    var old = HEAPU8.length, limit = 2147483648;
    size >>>= 0;
    if (size > limit) return 0;
    for (var want of [Math.min(limit, Math.max(size, old * 1.2)), size]) {
      try {
        wasmMemory.grow((want - old + 65535) >>> 16);
        updateGlobalBufferAndViews(wasmMemory.buffer);
        return 1;
      } catch (err) {
      }
    }
    return 0;
  },

  // The clocks: CLOCK_REALTIME (0) from the date, the monotonic ones from the page's clock, in
  // the two 32-bit words of a timespec.
  clock_gettime: function(clock, tp) {
    var now = clock ? performance.now() : Date.now();
    HEAP32[tp >> 2] = now / 1000;
    HEAP32[(tp >> 2) + 1] = now % 1000 * 1e6;
    return 0;
  },
});
