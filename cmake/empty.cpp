// Keeps the library non-empty while modules are still being written.
