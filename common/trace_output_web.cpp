// Where the trace lines go in the browser: the page's trace panel and the
// console.  Standard output there is already written out line by line and
// can neither close nor fill up, so there is nothing to set up.
#include "trace_output.h"

void openTraceOutput() {}
