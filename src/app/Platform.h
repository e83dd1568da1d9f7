#pragma once
// What the program asks of the operating system and the desktop beyond POSIX.

#include <cstdio>
#include <functional>
#include <string>

#include <sys/types.h>

namespace vorlakine {

// The size of the buffer the executable's path is read into; a longer path is
// treated as unknown.
constexpr int executablePathBufferSize = 1024;

// The full path of the running executable, or empty when it is unknown or too long.
std::string executablePath();

// The target of a symbolic link such as /proc/self/exe, read into the same
// bounded buffer: empty when the link cannot be read or its target does not fit.
std::string readExecutableLink(const std::string& linkPath);

// The user's home directory: HOME when it is set and not empty, otherwise the home the
// password database gives the user; empty when neither names one.
std::string userHome();
// The home the password database gives the user running the program, or empty.
std::string passwordDatabaseHome();
// Replaces where userHome() asks when HOME says nothing (null restores the password
// database), so that a test's child process gets a home of its own or none.
using HomeLookup = std::string (*)();
void setHomeLookup(HomeLookup lookup);

// What a file is when it is no regular file ("a directory", "a named pipe (FIFO)", ...).
std::string fileKindText(mode_t mode);

// Opens a named file for reading ("rb") without ever waiting for a writer (a named pipe
// nobody writes to), and only when the opened file, not the name, is a regular file. Null with
// errno when it cannot be opened, null with the type of the file in mode when it is no regular
// file (mode stays 0 otherwise).
std::FILE* openRegularFile(const std::string& path, mode_t& mode);

// Replacing a file without ever damaging what is there: links are followed and kept (one that
// dangles creates its target), only regular files are replaced, a temporary file with a short
// name beside the target takes the old file's owner, mode and extended attributes, is written
// by write (0 or the error number of what failed), synced and renamed over the target. On
// every failure the temporary file goes and the target is as it was.
struct FileReplacement {
    // Refused: the target is read-only or has other names, and no consent was given.
    enum Outcome { Replaced, NotRegular, Refused, Failed };
    Outcome outcome = Failed;
    int error = 0;           // Failed: the system's error number
    mode_t mode = 0;         // NotRegular: the type of the file in the target's place
    bool readOnly = false;   // Refused: the target is read-only
    nlink_t links = 0;       // Refused: the target's number of names, when it has more than one
};
struct ReplaceConsent {
    bool readOnly = false;   // the target is read-only: replace it all the same
    bool hardLinks = false;  // the target has other names: give this one a file of its own
};
FileReplacement replaceFile(const std::string& path, const std::function<int(int fd)>& write,
                            const ReplaceConsent& consent);

// Requests from the desktop to open a model file. X11 has no such requests, so
// towards the desktop this only keeps the handler; deliverOpenDocument hands a
// path to it as the desktop would.
using OpenDocumentHandler = void (*)(const char* path);
void registerOpenDocumentHandler(OpenDocumentHandler handler);
OpenDocumentHandler openDocumentHandler();
void deliverOpenDocument(const char* path);

} // namespace vorlakine
