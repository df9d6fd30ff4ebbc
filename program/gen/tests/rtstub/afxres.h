// The resource header a COM connector's resource script includes: the script names nothing of
// it beyond its registrar script.
#pragma once
