public c%_variable_name% get%_variable_name%(int occurrence)
{
    return m_%_variable_name%[occurrence];
}

public int get%_variable_name%Count()
{
    return %_mov_occurs_size%;
}
