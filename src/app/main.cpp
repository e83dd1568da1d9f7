// Placeholder until the application frame lands: builds and says so.
#include <cstdio>
int main() { std::puts("Vorlakine: the program is not built yet."); return 0; }
