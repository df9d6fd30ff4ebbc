// A family source that calls the window side: the batch's result, declared as the window side
// (program/genui/batchgen.h) declares it.
int fBatchSucceeded();

int LinkCheckFamilyStep() { return fBatchSucceeded(); }
