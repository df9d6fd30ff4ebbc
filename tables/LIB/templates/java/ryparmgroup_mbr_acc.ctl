public c%_variable_name% get%_variable_name%()
{
    return m_%_variable_name%;
}
