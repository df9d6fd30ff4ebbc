<tr><td>%_variable_name%.%_field_name%</td><td><%= text(result.pick("%_variable_name%.%_field_name%")) %></td></tr>
