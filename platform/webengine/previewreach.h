#pragma once
// What a previewed page may read of the local disk: the files of its own folder, its site, and no
// other. The page's folder is no site when it is the home folder, "/" or a folder above the home,
// told by device and inode whatever path shows it (a page lying there gets no file but itself),
// and a hidden file or folder (a name beginning
// with ".") is never the site's.
#include <QString>

namespace preview {

// Whether the page whose file lies in pageFolder may read the local file requested; home is the
// user's home folder. Paths are native and absolute; links and ".." count where they lead.
bool MayRead(const QString& pageFolder, const QString& requested, const QString& home);

}  // namespace preview
