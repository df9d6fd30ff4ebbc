public %_field_type%[] get%_field_name%()
{
    return m_%_field_name%;
}

public %_field_type% get%_field_name%(int index)
{
    return m_%_field_name%[index];
}

public void set%_field_name%(int index, %_field_type% value)
{
    m_%_field_name%[index] = value;
}
