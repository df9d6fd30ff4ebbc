#!/bin/sh
# run_layout.sh PROGRAM MODEL EXPECTED OUTPUT: the model's "Order Panel" prepared and laid out
# by the default layout engine, each element with its position, compared with the expected
# listing.
"$1" --layout "$2" > "$4" && diff "$3" "$4"
