// A family source that calls the C# family's reset of its Java names, declared as the C#
// family declares it (the include check refuses a family's include of another's header; the
// linker refuses the call however it is declared).
void ClearJavaNameMap();

void LinkCheckFamilyStep() { ClearJavaNameMap(); }
