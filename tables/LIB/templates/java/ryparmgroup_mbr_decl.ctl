private c%_variable_name% m_%_variable_name%;
