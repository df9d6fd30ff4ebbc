        in.put("%_variable_name%.%_field_name%", request.getParameter("%_variable_name%.%_field_name%"));
