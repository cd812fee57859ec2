"""Watches one folder for the game's save steps through Linux inotify (ctypes, no packages).

A save opens `<file>.tmp`, writes and flushes it, then renames it over `<file>`; the watch sees
the opens of temporaries and the renames onto save files, which is all the harnesses need to
know where in a save the game is.
"""
import ctypes
import os
import select
import struct

IN_OPEN = 0x00000020
IN_MOVED_FROM = 0x00000040
IN_MOVED_TO = 0x00000080
IN_Q_OVERFLOW = 0x00004000
IN_NONBLOCK = 0o4000
IN_CLOEXEC = 0o2000000

_EVENT = struct.Struct("iIII")
_libc = ctypes.CDLL(None, use_errno=True)


class FolderWatch:
    """Events of one folder as (mask, name) pairs, in the order they happened."""

    def __init__(self, folder, mask=IN_OPEN | IN_MOVED_TO | IN_MOVED_FROM):
        self.fd = _libc.inotify_init1(IN_NONBLOCK | IN_CLOEXEC)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        if _libc.inotify_add_watch(self.fd, os.fsencode(folder), mask) < 0:
            err = ctypes.get_errno()
            os.close(self.fd)
            raise OSError(err, "inotify_add_watch " + str(folder))
        self.overflowed = False

    def close(self):
        if self.fd >= 0:
            os.close(self.fd)
            self.fd = -1

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def read(self, timeout):
        """Waits up to `timeout` seconds (0: not at all) and returns the events that came."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return []
        events = []
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                return events
            pos = 0
            while pos + _EVENT.size <= len(data):
                _, mask, _, length = _EVENT.unpack_from(data, pos)
                pos += _EVENT.size
                name = data[pos:pos + length].rstrip(b"\0").decode("utf-8", "replace")
                pos += length
                if mask & IN_Q_OVERFLOW:
                    self.overflowed = True
                events.append((mask, name))
