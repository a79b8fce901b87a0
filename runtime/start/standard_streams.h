// The three standard descriptors at program start. A descriptor left closed would be
// taken by the next file or connection the program opens, and lines meant for the
// terminal would go into it.
#pragma once

namespace rt {

struct ClosedStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed; says which were.
// Call it before anything opens a file.
ClosedStreams open_closed_standard_streams();

// Whether what is written on fd may be read as it is written: a pipe, a socket or a
// terminal, and not a file or a device such as /dev/null.
bool followed_as_written(int fd);

}  // namespace rt
