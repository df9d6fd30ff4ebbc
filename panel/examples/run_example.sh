#!/bin/sh
# run_example.sh PROGRAM MODEL EXPECTED OUTPUT: lists the model's "Order Panel" with the panel
# object's surrogate, which moves as the sample gains objects, written "<sur>", and compares.
"$1" "$2" | sed -E 's/ id ([-0-9]+) ([-0-9]+) [0-9]+ / id \1 \2 <sur> /' > "$4" && diff "$3" "$4"
