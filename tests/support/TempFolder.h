// TTempFolder: a fresh folder under the system's temporary folder, removed with everything in it
// when the object goes (folders inside that a test made unreadable or unwritable included).
#pragma once

#include <string>

class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder &) = delete;
    TTempFolder &operator=(const TTempFolder &) = delete;

    /// The folder's full path, with no symbolic link in it.
    const std::string &Path() const { return FPath; }
    /// The full path of `name` inside the folder.
    std::string PathOf(const std::string &name) const { return FPath + "/" + name; }

private:
    std::string FPath;
};
