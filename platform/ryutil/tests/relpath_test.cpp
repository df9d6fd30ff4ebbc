// Paths stored relative to a model's folder when they lie in it, below it or beside it, and
// read back whole from either form.
#include "platform/ryutil/ryrelpath.h"

#include <gtest/gtest.h>

#include <string>

TEST(RelPath, APathTravelsWithTheFolderWhenBelowOrBesideItAndStaysWholeOtherwise)
{
    struct Case {
        const char* pszPath;
        const char* pszStored;
    };
    const std::string strFolder = "/home/mira/orders";
    for (const Case& c : {
             Case{"/home/mira/orders/images", "images"},
             Case{"/home/mira/orders/src/winc/", "src/winc"},
             Case{"/home/mira/orders/./images", "images"},
             Case{"/home/mira/pictures", "../pictures"},
             Case{"/home/mira/orders2/images", "../orders2/images"},
             // The folder itself, its parent, another tree, a path holding "..": whole.
             Case{"/home/mira/orders", "/home/mira/orders"},
             Case{"/home/mira", "/home/mira"},
             Case{"/home/pictures", "/home/pictures"},
             Case{"/srv/images", "/srv/images"},
             Case{"/home/mira/orders/../x", "/home/mira/orders/../x"},
             // Already relative, or nothing: as given.
             Case{"images", "images"},
             Case{"", ""},
         }) {
        SCOPED_TRACE(c.pszPath);
        EXPECT_EQ(RyPathToStore(strFolder, c.pszPath), c.pszStored);
    }
    // A folder that is no whole path stores nothing relative.
    EXPECT_EQ(RyPathToStore("", "/home/mira/orders/images"), "/home/mira/orders/images");
    EXPECT_EQ(RyPathToStore("orders", "/home/mira/orders/images"), "/home/mira/orders/images");
}

TEST(RelPath, BothFormsAreReadWholeAgainstTheFolderTheModelLiesInNow)
{
    struct Case {
        const char* pszStored;
        const char* pszWhole;
    };
    for (const Case& c : {
             Case{"images", "/tmp/copy/images"},
             Case{"src\\winc", "/tmp/copy/src/winc"},
             Case{"../pictures", "/tmp/pictures"},
             Case{"/srv/images", "/srv/images"},
             // A drive path of a model the original platform wrote stands for itself.
             Case{"C:\\GEN", "C:\\GEN"},
             Case{"", ""},
         }) {
        SCOPED_TRACE(c.pszStored);
        EXPECT_EQ(RyPathFromStore("/tmp/copy", c.pszStored), c.pszWhole);
    }
    // Each entry of a list stored, blanks around it dropped; empty entries stay empty.
    EXPECT_EQ(RyPathListToStore("/data/m", "/data/m/a ; /srv/b;;/data/m/c/d"), "a;/srv/b;;c/d");
}
