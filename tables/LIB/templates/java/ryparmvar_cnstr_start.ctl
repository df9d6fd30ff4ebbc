public c%_variable_name%()
{
