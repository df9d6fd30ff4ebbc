        in.put("%_variable_name%.%_field_name%[%_field_occurs_size%]", request.getParameter("%_variable_name%.%_field_name%[%_field_occurs_size%]"));
