#pragma once

// Opening for reading a file the user did not pick as a file: a name in a
// project, a library, a list or a model may point at a pipe, a terminal or a
// kernel table. Opening a pipe blocks until a writer comes, reading a
// device or a kernel table may never end, so the file is opened without
// blocking and taken only when the opened descriptor is a regular file on an
// ordinary file system. Checking the descriptor rather than the name leaves
// no moment in which the name could be swapped for a device.

#include <cstdint>
#include <cstdio>

// A blocking descriptor for reading the regular file at the path (the file
// system's bytes), with its size when asked, or -1 with errno set.
int HM_OpenRegularFile(const char* fsPath, int64_t* size = nullptr);

// The same as a C stream opened with mode ("rb" or "rt"), or nullptr.
FILE* HM_OpenRegularFileStream(const char* fsPath, const char* mode = "rb");

// Whether the descriptor is open on a kernel table (/proc, /sys, devices'
// file systems), whose regular files may read without end.
bool HM_IsKernelFileSystem(int fd);

// Opening for writing a name the user gave or a program's file: a pipe
// that no program reads makes a blocking open wait for ever, and a window
// that saves freezes with it. The open does not wait (flags as for open(2),
// O_WRONLY implied); a pipe or socket that nobody reads fails at once with
// ENXIO. The descriptor then writes as usual, blocking.
int HM_OpenForWriting(const char* fsPath, int flags, unsigned mode = 0666);

// The same as a C stream opened with mode ("wb" or "wt"), created or
// truncated, or nullptr.
FILE* HM_OpenForWritingStream(const char* fsPath, const char* mode = "wb");

// Whether the name (links followed) is a pipe or a socket, where bytes go
// only to a program that reads them.
bool HM_IsPipeOrSocket(const char* fsPath);

class QFile;
class QString;

// Opens the file object for reading on the regular file at the path (as the
// toolkit names files); false, with the file closed, for anything else.
bool HM_OpenRegularFile(QFile& file, const QString& path);
