    Out_%_method_name% %_method_name%(In_%_method_name% in);
