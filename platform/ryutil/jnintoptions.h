// The integer options of the workbench, numbered 0 to 16, kept in the user's profile
// (section "Integer Options", one named key each).
#pragma once

// The option numbers.
enum JnOptType {
    JN_OPT_AUTOSAVE_INTERVAL = 0, // minutes between automatic saves; 0 none
    JN_OPT_CONFIRM_CREATE = 1,    // ask before creating a missing object: 0 never, 1 always, 2 unscoped only
    JN_OPT_STARTUP_TOOLS = 2,     // bits: 1 model editor, 2 object browser, 4 generate and build list
    JN_OPT_PERM_USER = 3,         // default permissions of new objects
    JN_OPT_PERM_GROUP = 4,
    JN_OPT_PERM_WORLD = 5,
    JN_OPT_SHOW_LIB_OBJECTS = 7,
    JN_OPT_SHOW_SURROGATES = 9,    // object numbers after names: 0 none, 1 decimal, 2 hexadecimal
    JN_OPT_RIPPLED_DELETIONS = 10, // check for rippled deletions when retrieving the catalog
    JN_OPT_SCOPED_AT_TOP = 14,     // show scoped objects at top level
    JN_OPT_SHOW_LIB_NAMES = 15,
    JN_OPT_PREFIX_LIB_NAME = 16,
    JN_OPT_COUNT = 17
};

class JnIntOptions {
public:
    // Reads every option from the profile (missing ones take their defaults).
    static void LoadIntOptions();
    // Writes every option to the profile.
    static void SaveIntOptions();
    // The option's value, loading the options first when they have not been; an unknown
    // number is an internal failure and gives 0.
    static int GetIntOption(int n);
    // Sets the option for this run; SaveIntOptions makes it persist.
    static void SetIntOption(int n, int iValue);
    // Reads the display of object numbers (option 9) from the profile again, so that a
    // value written there since takes effect.
    static void RefreshShowSur();
    // Forgets the values held, so that the next use reads the profile again.
    static void ForgetIntOptions();
};
