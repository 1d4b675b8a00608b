// What a Windows process under Wine costs, read from /proc of the Unix
// process that runs it (through Wine's Z: drive): asked about another
// process, Wine answers GetProcessHandleCount, K32GetProcessMemoryInfo and
// GetGuiResources with 0, so the kernel's own figures are the ones to watch.
#pragma once

#include <string>

namespace soak {

struct ProcessFigures {
  long rssAnonKb = -1;   // private memory in use (anonymous resident pages)
  long vmRssKb = -1;     // the working set, files mapped included
  long threads = -1;     // Unix threads: Wine makes one for each Windows thread
  long openFiles = -1;   // file descriptors: Wine's server-side handles to files, sockets, its own pipes
};

// The Unix process id of the running Windows program whose command line
// holds `commandLinePart` (for example the full path of its .exe), or -1.
long FindUnixProcess(const std::string& commandLinePart);

// The figures of Unix process `pid`; each one -1 when it could not be read.
ProcessFigures ReadProcessFigures(long pid);
// The same of the calling program's own Unix process.
ProcessFigures ReadOwnProcessFigures();

}  // namespace soak
