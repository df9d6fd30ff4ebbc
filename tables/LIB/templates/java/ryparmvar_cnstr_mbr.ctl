m_%_field_name% = make(%_field_type%.class);
