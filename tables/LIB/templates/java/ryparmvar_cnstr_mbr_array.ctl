m_%_field_name% = makeArray(%_field_type%.class, %_field_occurs_size%);
