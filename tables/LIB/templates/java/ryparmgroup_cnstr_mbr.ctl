m_%_variable_name% = new c%_variable_name%();
