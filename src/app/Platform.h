#pragma once
// What the program asks of the operating system and the desktop beyond POSIX.

#include <string>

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

// Requests from the desktop to open a model file. X11 has no such requests, so
// towards the desktop this only keeps the handler; deliverOpenDocument hands a
// path to it as the desktop would.
using OpenDocumentHandler = void (*)(const char* path);
void registerOpenDocumentHandler(OpenDocumentHandler handler);
OpenDocumentHandler openDocumentHandler();
void deliverOpenDocument(const char* path);

} // namespace vorlakine
