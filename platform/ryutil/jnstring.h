/* Defines a single int at namespace scope, zero-initialised at start-up. */
int  x;
