"""The farm's progress line: plays done of plays asked and the time left, on standard error when
that is a terminal (the same words as sugary-lab sim's own line)."""
import sys
import time


def line(done, asked, elapsed):
    if done <= 0 or done > asked:
        left = "..."
    else:
        seconds = round(elapsed * (asked - done) / done)
        left = (f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}" if seconds >= 3600
                else f"{seconds // 60}:{seconds % 60:02d}")
    return f"{done} of {asked} plays, {left} left"


class Progress:
    def __init__(self, asked, name="farm", stream=None):
        self.asked, self.name, self.done = asked, name, 0
        self.stream = stream or sys.stderr
        self.shown = self.stream.isatty()
        self.start = time.monotonic()

    def add(self, plays):
        self.done += plays
        if self.shown:
            self.stream.write(f"\r\033[K{self.name}: {line(self.done, self.asked, time.monotonic() - self.start)}")
            self.stream.flush()

    def close(self):
        if self.shown:
            self.stream.write("\r\033[K")
            self.stream.flush()
