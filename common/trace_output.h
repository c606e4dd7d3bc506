// Standard output for the programs' trace lines.
#pragma once

// Sets standard output up for trace lines: line-buffered, so each line goes
// out as it is printed, also into a pipe; SIGPIPE ignored, so a reader that
// has gone never ends the program; /dev/null where there is no standard
// output; and a pipe enlarged to 1 MiB and made non-blocking, so a reader
// that falls behind still gets every line while one that never reads
// cannot freeze the window (a line that finds the pipe full is dropped).
// Call it first in main.
void openTraceOutput();
