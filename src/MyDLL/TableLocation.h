// Where the library finds its base-form table: beside its own file, in the build folder and in
// the installed private library folder alike.
#ifndef MYDLL_TABLELOCATION_H
#define MYDLL_TABLELOCATION_H

#include <string>

namespace mydll {

// File name of the table; the build writes it beside libMyDLL.so and the install puts it there too.
inline constexpr char kTableFileName[] = "MyDLL-baseforms.bin";

// The path of the table `fileName` beside the library file `libraryFile`: made absolute, with symbolic
// links and ".." resolved, so that it names the folder that really holds the library.
std::string TablePathBeside(const std::string &libraryFile, const char *fileName = kTableFileName);

// The file of the loaded library or program that holds `address` (code or data), as the dynamic loader names it;
// empty when the loader cannot tell.
std::string FileHolding(const void *address);

}  // namespace mydll

#endif
