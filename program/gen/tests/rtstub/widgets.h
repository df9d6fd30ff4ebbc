// The widget library's names that generated resource scripts may use; the scripts of this
// system name none beyond the run time's own ids.
#pragma once
