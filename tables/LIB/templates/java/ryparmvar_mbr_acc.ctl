public %_field_type% get%_field_name%()
{
    return m_%_field_name%;
}

public void set%_field_name%(%_field_type% value)
{
    m_%_field_name% = value;
}
