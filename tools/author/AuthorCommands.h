#pragma once
// The command line of the authoring tool, runnable in-process:
//
//   tamrel_author path build IN --out FILE [--resolution WxH]
//   tamrel_author path check FILE [--resolution WxH]
//   tamrel_author path reanchor FILE --from WxH --to WxH --out FILE
//   tamrel_author path play FILE --rows N --count N --row-interval F --interval F --seconds F
//   tamrel_author path svg FILE --out OUT.svg [--resolution WxH]
//   tamrel_author bullet build IN --out FILE
//   tamrel_author bullet check FILE
//   tamrel_author bullet svg FILE --out OUT.svg
//
// Exit status: 0 done, 1 not written (an output that exists without
// --force, a write that failed), 2 bad input or usage, nothing written.

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/author/AuthorOutput.h"

namespace author {

// Runs one command line (without the program name). `writeHook` is given to
// every write (a test stops the process part-way through one).
int RunAuthor(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const WriteOptions& writeHook = {});

}  // namespace author
