m_%_variable_name% = makeArray(c%_variable_name%.class, %_mov_occurs_size%);
