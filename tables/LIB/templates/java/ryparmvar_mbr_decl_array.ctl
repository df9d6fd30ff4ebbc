private %_field_type%[] m_%_field_name%;
